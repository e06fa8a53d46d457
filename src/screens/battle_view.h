#pragma once
// Where a battle is seen from. The enemy figures stand 3 world units apart around the heroine; the battle
// camera makes those 3 units the 250 reference units between the enemies' click areas and puts the
// middle figure in the middle of its area, so each figure stands in the area that aims at it, at every
// screen size. The figures (and their names, bars and numbers) are drawn smaller by battleScale, so they
// keep the size they have at the field's scale.
namespace yoi {
class main;
}

namespace yoi::screens {

// Every pass: the battle camera while a battle is shown, the field's camera otherwise.
void battleView(main& m);

// The field's pixels per world unit over the battle camera's: how much smaller than the camera would show
// it a figure is drawn in a battle (1 outside one).
float battleScale(const main& m);

}  // namespace yoi::screens
