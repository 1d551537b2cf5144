// Build identity of the game library.
extern const char* const kGameTitle = "Fetlox Game";
