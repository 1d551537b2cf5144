#pragma once
// The race tracks' stall watch: a runner that has made no headway for this many
// frames is stuck. Developer tools count stuck runners by the same measure.
constexpr int kTrackStuckFrames = 300;
