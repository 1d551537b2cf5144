// The head record and the two branching ornaments.
#include "creatures/Expression.h"

namespace express {

void ExpressHead(Expression& e)
{
    HeadSpec& h = e.p->head;
    float area = (e.G(97) + e.G(98)) * 0.33f * e.S * e.G(104) * e.G(105);
    float aspect = e.G(102) == 0 ? e.G(101) : e.G(102);
    h.length = (1 + e.G(99)) * std::sqrt(aspect * area);
    h.height = (1 + e.G(100)) * area / h.length;
    h.headFlag103 = e.I(103) != 0;
    h.headKind197 = e.I(197);
    // Fields are filled in record order, and headKind118 comes later: read here
    // it is still 0, so the drooping-ear default of 1 never applies and the
    // variant is I(198) as it stands.
    h.colourVariant = e.I(198);
    if (h.colourVariant == 0 && h.headKind118 == 2)
        h.colourVariant = 1;
    h.headKind108 = e.I(108);
    int eyeForm = e.I(109);
    h.eyeX = eyeForm == 1 ? 1 : e.G(110);
    h.eyeY = e.G(111);
    h.eyeSize = MinF(e.G(112), h.length - 0.2f);
    h.eyeRadius = e.G(113) * h.eyeSize * 0.5f;
    h.pupilRadius = e.I(115) != 0 ? e.G(114) * h.eyeRadius : 0;
    h.headParam116 = e.G(116);
    h.headParam117 = e.G(117);
    // The eye radius keeps the size from before this second limit.
    if (eyeForm == 2) {
        h.headFlag109 = 1;
        h.eyeY = 0.1f;
        h.eyeSize = MinF(h.eyeSize, h.height - 0.2f);
    }
    h.headKind118 = e.I(118);
    h.headKind119 = e.I(119);
    h.headParam120 = e.G(120);
    h.headParam121 = h.headKind118 == 2 ? 0 : e.G(121);
    h.headParam122 = e.G(122);
    h.headParam123 = e.G(123) * e.G(122);
    h.headParam124 = e.G(124);
    h.headParam125 = e.G(125);
    h.teethKind = e.I(126);
    bool jaw = e.I(127) != 0;
    h.jawLength = jaw ? e.G(129) : 0;
    h.jawDepth = jaw ? e.G(129) * 0.33f : 0;
    h.mouthLevel = e.G(128);
    h.upperTeeth = e.I(131) != 0 && e.I(132) != 0;
    h.lowerTeeth = !h.upperTeeth;
    h.jawReach = e.G(130);
    h.tongueLength = e.G(133);
    h.tongueSegments = e.I(134);
    h.headKind135 = e.I(135);
    // Record order again: headParam137 is still 0 here, so the flag is I(136) alone.
    h.headFlag136 = h.headParam137 == 0 && e.I(136) != 0;
    h.headParam138 = MinF(e.G(138), (h.height - h.jawDepth) * h.mouthLevel);
    h.headParam137 = e.G(137);
    h.headParam139 = e.G(139);
}

void ExpressOrnaments(Expression& e)
{
    Phenotype& p = *e.p;
    p.head.ornamentPlacement = e.I(141);
    p.head.ornamentOffset = e.G(162);

    OrnamentSpec& a = p.ornamentA;
    a.size = e.G(142);
    a.length = e.G(143);
    a.taper = e.G(144);
    a.tip = e.G(145);
    a.spread = 0;
    a.mode = 0;
    a.density = 0.25f;
    a.colour = e.I(146);
    a.tipColour = e.I(148) != 0 ? e.I(147) : e.I(146);
    a.depthLimitA = e.I(149);
    a.depthLimitB = e.I(150);
    a.mirror = e.I(151) != 0;
    a.angleA = e.G(155);
    a.angleB = e.G(156);
    a.angleJitter = e.G(157);
    a.widthFactorA = a.widthFactorB = e.G(154);
    a.lengthFactorA = a.lengthFactorB = e.G(153);
    a.branchHeightA = e.G(158);
    a.branchHeightB = e.G(159);
    a.sideMask = (e.I(149) == 0 || e.I(150) == 0) ? 3 : e.I(152);

    OrnamentSpec& b = p.ornamentB;
    b.size = e.I(160) != 0 ? e.G(161) : 0;
    b.length = e.G(163) * b.size;
    b.taper = e.G(164);
    b.tip = e.G(165);
    b.spread = e.G(167);
    b.mode = 1;
    b.density = 0.25f;
    b.colour = e.I(146);
    b.tipColour = a.tipColour;
    b.depthLimitA = 1;
    b.depthLimitB = 1;
    b.mirror = e.I(173) != 0;
    b.angleA = e.G(170);
    b.angleB = e.G(171);
    b.angleJitter = e.G(172);
    b.widthFactorA = b.widthFactorB = 1.0f;
    b.lengthFactorA = e.G(168);
    b.lengthFactorB = e.G(169);
    b.branchHeightA = b.branchHeightB = e.G(174);
    b.sideMask = 3;

    // Without the ornament switch both sizes go, but ornamentB's length keeps
    // the product taken from its size before.
    if (e.I(140) == 0)
        a.size = b.size = 0;
}

} // namespace express
