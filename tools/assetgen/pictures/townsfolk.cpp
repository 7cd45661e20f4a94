/*
 * Paints the people of the town as sprites from fixed coordinates: the guide as a sheet of eight
 * 64 pixel cells, the merchant as two 256 pixel cells, and the painter and the girl as single
 * figures. The public functions take the cairo context from the canvas and pass it to one painter
 * per figure, which works back to front so that later shapes hide the loose ends of earlier ones.
 * Eyes and Mouth are shared by all of them and choose their shapes from Face. The sheet functions
 * shift and clip the context for each cell and restore it afterwards.
 */
#include "townsfolk.h"

#include <cmath>

#include "paint.h"
#include "poet.h"

namespace assetgen {

namespace {

// Shared by the guide, the painter and the girl, so a change here recolours all three.
constexpr Rgb kSkin = Hex(0xFCE0C8);
// Laid on at an alpha of 0.5 or 0.55, so the skin or fur below shows through.
constexpr Rgb kCheek = Hex(0xF59A9A);

// The order here does not decide where a face lands on the guide's sheet; the array in GuideSheet
// does. Eyes and Mouth each send the values they do not name to a default shape.
enum class Face { Calm, Blink, Smile, Surprised, Thinking, Laugh, TalkClosed, TalkOpen };

// gap is the distance from cx to each eye, not between the eyes: a gap of 4.5 around 32 puts them
// at 27.5 and 36.5. size is half the width of a closed eye and half the height of an open one.
void Eyes(cairo_t* cr, double cx, double y, double gap, double size, Face face) {
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * gap;
        switch (face) {
        case Face::Blink:
            // A closed lid sags below y, while the smiling one further down arches above it; that
            // direction is what tells the two apart.
            cairo_move_to(cr, x - size, y);
            cairo_curve_to(cr, x - size * 0.5, y + size * 0.7, x + size * 0.5, y + size * 0.7, x + size, y);
            Outline(cr, size * 0.45);
            break;
        case Face::Smile:
        case Face::Laugh:
            cairo_move_to(cr, x - size, y + size * 0.3);
            cairo_curve_to(cr, x - size * 0.5, y - size * 0.7, x + size * 0.5, y - size * 0.7, x + size,
                           y + size * 0.3);
            Outline(cr, size * 0.45);
            break;
        default: {
            // Thinking shifts both eyes to the right by half a size, 0.9 for the guide, and the
            // highlight moves along with them.
            const double look = face == Face::Thinking ? size * 0.5 : 0;
            // Surprise enlarges only the dark of the eye. The highlight keeps its size and so
            // looks smaller within it.
            const double grow = face == Face::Surprised ? 1.25 : 1.0;
            EllipsePath(cr, x + look, y, size * 0.7 * grow, size * grow);
            SetColor(cr, Hex(0x3A2A4A));
            cairo_fill(cr);
            EllipsePath(cr, x + look + size * 0.25, y - size * 0.4, size * 0.28, size * 0.32);
            SetColor(cr, Hex(0xFAF8FF));
            cairo_fill(cr);
        }
        }
    }
}

// y is the line of the mouth's corners and s its scale, which sets the line width as well, so one
// routine serves the small cells and the large figures.
void Mouth(cairo_t* cr, double x, double y, double s, Face face) {
    switch (face) {
    case Face::Surprised:
        EllipsePath(cr, x, y + s * 0.3, s * 0.45, s * 0.6);
        SetColor(cr, Hex(0x8A3A4A));
        cairo_fill_preserve(cr);
        Outline(cr, s * 0.25);
        break;
    case Face::Laugh:
    case Face::TalkOpen:
        // An open half moon: the straight upper edge comes from closing the path, and the lower
        // curve reaches about 1.05 * s below the corners.
        cairo_move_to(cr, x - s, y);
        cairo_curve_to(cr, x - s * 0.6, y + s * 1.4, x + s * 0.6, y + s * 1.4, x + s, y);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xB04A5A));
        cairo_fill_preserve(cr);
        Outline(cr, s * 0.25);
        break;
    case Face::Thinking:
        cairo_move_to(cr, x - s * 0.5, y + s * 0.3);
        cairo_line_to(cr, x + s * 0.6, y);
        Outline(cr, s * 0.25);
        break;
    default:
        // The gentle curve for Calm, Blink, Smile and TalkClosed, which differ only in their eyes
        // or in what the caller adds.
        cairo_move_to(cr, x - s * 0.7, y);
        cairo_curve_to(cr, x - s * 0.3, y + s * 0.6, x + s * 0.3, y + s * 0.6, x + s * 0.7, y);
        Outline(cr, s * 0.25);
    }
}

// The guide: a little old man with a white beard, round spectacles and a tall starry hat.
void Guide(cairo_t* cr, Face face, bool lantern, int frame) {
    // lantern changes the hat's colour and adds the lantern at the end. frame is the cell number
    // and only varies the star on the hat and the lantern's swing.
    const Rgb hat = lantern ? Hex(0x5A5AA8) : Hex(0x4A78C0);
    // Robe.
    cairo_move_to(cr, 18, 64);
    cairo_curve_to(cr, 18, 48, 22, 42, 32, 42);
    cairo_curve_to(cr, 42, 42, 46, 48, 46, 64);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x7A5A9A), 32, 52, 16, true);
    Outline(cr, 1.3);
    // Beard flowing over the robe; it bobs while he talks.
    const double talk = face == Face::TalkOpen ? 3 : 0;
    cairo_move_to(cr, 21, 32);
    cairo_curve_to(cr, 20, 46, 26, 56 + talk, 32, 58 + talk);
    cairo_curve_to(cr, 38, 56 + talk, 44, 46, 43, 32);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF2EEE8), 30, 42, 14, true);
    Outline(cr, 1.3);
    SetColor(cr, Hex(0xC8C2CC));
    cairo_set_line_width(cr, 0.8);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, 32 + i * 5, 40);
        cairo_curve_to(cr, 32 + i * 6, 46, 32 + i * 4, 50, 32 + i * 3, 54 + talk);
    }
    cairo_stroke(cr);
    // Face.
    EllipsePath(cr, 32, 29, 10, 9);
    FillShaded(cr, kSkin, 31, 28, 10, true);
    Outline(cr, 1.3);
    // The gap of 4.5 and the height of 28 are repeated by the spectacles below, which is what
    // centres each lens on an eye.
    Eyes(cr, 32, 28, 4.5, 1.8, face);
    // Spectacles.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, 32 + side * 4.5, 28, 3.6, 0, 2 * M_PI);
        Outline(cr, 0.9, false, Hex(0x8A6A3A));
    }
    // Moustache and mouth.
    cairo_move_to(cr, 26, 34);
    cairo_curve_to(cr, 29, 31.5, 31, 32, 32, 33.2);
    cairo_curve_to(cr, 33, 32, 35, 31.5, 38, 34);
    cairo_curve_to(cr, 35, 35.5, 33, 35, 32, 34.4);
    cairo_curve_to(cr, 31, 35, 29, 35.5, 26, 34);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xF6F2EE));
    cairo_fill_preserve(cr);
    Outline(cr, 0.9);
    // Painted after the moustache, so the mouth lies over it. Calm, Blink, Smile and Thinking have
    // no branch here and show the moustache alone.
    if (face == Face::TalkOpen) {
        Mouth(cr, 32, 35.5, 3.4, face);
    } else if (face == Face::Laugh || face == Face::Surprised) {
        Mouth(cr, 32, 36, 2.2, face);
    } else if (face == Face::TalkClosed) {
        Mouth(cr, 32, 36.5, 2.4, face);
    }
    EllipsePath(cr, 32, 31, 1.8, 1.5);
    SetColor(cr, Hex(0xF0B8A8));
    cairo_fill(cr);
    EllipsePath(cr, 24.5, 32, 1.8, 1);
    EllipsePath(cr, 39.5, 32, 1.8, 1);
    SetColor(cr, kCheek, 0.5);
    cairo_fill(cr);
    // Tall hat with a bent tip and a star.
    cairo_move_to(cr, 19, 22);
    cairo_curve_to(cr, 24, 16, 28, 6, 34, 2);
    cairo_curve_to(cr, 38, 2, 42, 4, 44, 8);
    cairo_curve_to(cr, 40, 8, 38, 10, 39, 14);
    cairo_curve_to(cr, 41, 17, 44, 20, 45, 22);
    cairo_close_path(cr);
    FillShaded(cr, hat, 32, 12, 12, true);
    Outline(cr, 1.3);
    EllipsePath(cr, 32, 22.5, 15, 3.2);
    FillShaded(cr, Darker(hat, 0.1), 32, 22, 15, true);
    Outline(cr, 1.3);
    // The last argument grows by 0.3 from cell to cell, so the star looks a little different with
    // each face.
    StarPath(cr, 33, 14, 3.2, 1.4, 5, frame * 0.3);
    SetColor(cr, Hex(0xFFE27A));
    cairo_fill(cr);
    if (face == Face::TalkClosed || face == Face::TalkOpen) {
        // While he talks his free hand rests on the robe, then rises open as he makes his point.
        const bool raised = face == Face::TalkOpen;
        // The hand's centre. The sleeve, palm and fingers are all placed relative to it, so moving
        // the hand takes the arm along.
        const double hx = raised ? 10 : 17, hy = raised ? 35 : 56;
        // The sleeve: a thick stroke from the shoulder to the hand.
        cairo_move_to(cr, 23, 47);
        // Raised, the sleeve bends through (17, 45) and (11, 44) up to (11, 38); at rest it drops
        // through (17, 52) and (18, 54) to (18, 55).
        cairo_curve_to(cr, 17, raised ? 45 : 52, hx + 1, hy + (raised ? 9 : -2), hx + 1, hy + (raised ? 3 : -1));
        // The true keeps the path for the second stroke. The robe's own colour at 4.4 over the
        // dark 6.6 leaves a rim of 1.1 on each side, so the sleeve reads as part of the robe.
        Outline(cr, 6.6, true);
        Outline(cr, 4.4, false, Hex(0x7A5A9A));
        EllipsePath(cr, hx, hy, 3.6, raised ? 4.4 : 3.4);
        FillShaded(cr, kSkin, hx, hy, 4, true);
        Outline(cr, 1.1);
        if (raised) {
            // The fingers are stroked in the skin colour without a dark edge, so they merge with
            // the palm painted just before.
            for (int f = -1; f <= 1; ++f) {
                cairo_move_to(cr, hx + f * 1.4, hy - 3.2);
                cairo_line_to(cr, hx + f * 1.8, hy - 6.2);
            }
            Outline(cr, 1.6, false, kSkin);
        }
    }
    if (lantern) {
        // The lantern swings a little from cell to cell.
        const double sx = 50 + (frame % 3 - 1) * 1.5;
        // Painted before the lantern so that its body stays sharp. At 51.5 the halo of radius 14
        // would pass the cell's right side at 64, and the clip set in GuideSheet cuts it there.
        Glow(cr, sx, 50, 14, Hex(0xFFE0A0), 0.7);
        cairo_move_to(cr, 44, 46);
        cairo_line_to(cr, sx, 42);
        Outline(cr, 1.2);
        RoundedRectPath(cr, sx - 4, 44, 8, 11, 2);
        SetColor(cr, Hex(0xFFE8A8));
        cairo_fill_preserve(cr);
        Outline(cr, 1.2);
    }
}

// Lays the eight faces out in two columns and four rows, covering 128 by 256 pixels.
void GuideSheet(Canvas& canvas, bool lantern) {
    cairo_t* cr = canvas.cr();
    // The position in this array is the cell number. Reordering it moves faces on both the plain
    // and the lantern sheet.
    const Face faces[8] = {Face::Calm,     Face::Blink, Face::Smile,      Face::Surprised,
                           Face::Thinking, Face::Laugh, Face::TalkClosed, Face::TalkOpen};
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        // The row relies on integer division: cell 5, the laugh, goes to column 1 and row 2, so
        // its corner is at (64, 128).
        cairo_translate(cr, (i % 2) * 64, (i / 2) * 64);
        cairo_rectangle(cr, 0, 0, 64, 64);
        // Clip and shift last only until the restore. Without it the shifts would add up, and
        // since a cairo clip can only shrink, the second cell would already have nothing left to
        // paint on.
        cairo_clip(cr);
        Guide(cr, faces[i], lantern, i);
        cairo_restore(cr);
    }
}

// Instruments sticking out of the merchant's pack.
void Pack(cairo_t* cr) {
    // Organ pipes.
    for (int i = 0; i < 4; ++i) {
        // The tops fall at 14, 34, 26 and 46, while every pipe ends at 130. The pack is painted
        // afterwards from y 84 down and hides the lower ends, so the pipes seem to stick out of
        // it.
        const double x = 182 + i * 13, top = 14 + (i % 2) * 14 + i * 6;
        RoundedRectPath(cr, x, top, 11, 130 - top, 4);
        FillVertical(cr, Hex(0xF0D890), Hex(0xB89850), top, 130, true);
        Outline(cr, 2.2);
        EllipsePath(cr, x + 5.5, top + 14, 3.5, 2);
        SetColor(cr, Hex(0x5A4020));
        cairo_fill(cr);
    }
    // A flute.
    cairo_save(cr);
    // The flute is drawn upright around its own middle and leans by half a radian. Its lower end
    // comes to about y 95, also behind the pack.
    cairo_translate(cr, 206, 60);
    cairo_rotate(cr, 0.5);
    RoundedRectPath(cr, -6, -40, 12, 80, 5);
    FillVertical(cr, Hex(0xE8D8C0), Hex(0xB0A090), -40, 40, true);
    Outline(cr, 2.2);
    for (int k = 0; k < 4; ++k) {
        cairo_arc(cr, 0, -24 + k * 12, 2.4, 0, 2 * M_PI);
        SetColor(cr, Hex(0x5A4A3A));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The big pack.
    RoundedRectPath(cr, 120, 84, 124, 116, 24);
    FillShaded(cr, Hex(0xB07850), 180, 130, 80, true);
    Outline(cr, 2.6);
    RoundedRectPath(cr, 180, 104, 58, 40, 12);
    FillShaded(cr, Hex(0xC88C60), 208, 120, 40, true);
    Outline(cr, 2.2);
    cairo_arc(cr, 224, 124, 6, 0, 2 * M_PI);
    SetColor(cr, Hex(0xF0D070));
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
}

// The merchant: a round raccoon dog with a straw hat and a pack full of instruments.
void Merchant(cairo_t* cr, bool wave) {
    const Rgb fur = Hex(0xB8906A);
    // The pack goes first because the tail, body and head all overlap it.
    Pack(cr);
    // Tail.
    cairo_move_to(cr, 190, 226);
    cairo_curve_to(cr, 236, 226, 246, 190, 232, 172);
    cairo_curve_to(cr, 220, 196, 206, 206, 186, 208);
    cairo_close_path(cr);
    FillShaded(cr, fur, 216, 200, 30, true);
    Outline(cr, 2.4);
    cairo_move_to(cr, 236, 190);
    cairo_curve_to(cr, 230, 200, 226, 206, 222, 210);
    Outline(cr, 5, false, Hex(0x6A4A3A));
    // Round body and belly.
    EllipsePath(cr, 128, 196, 66, 56);
    FillShaded(cr, fur, 120, 186, 66, true);
    Outline(cr, 2.6);
    EllipsePath(cr, 128, 208, 40, 38);
    FillShaded(cr, Hex(0xF4E4C8), 124, 204, 40, true);
    Outline(cr, 2);
    // Arms: one waves, one holds a little bell.
    cairo_save(cr);
    cairo_translate(cr, 70, 180);
    // The arm turns about the shoulder at (70, 180). Waving puts the paw near (60, 137), beside
    // the head; otherwise it lies near (100, 148), where the head, painted later, covers much of
    // it.
    cairo_rotate(cr, wave ? -1.9 : -0.9);
    RoundedRectPath(cr, -10, -6, 48, 20, 10);
    FillShaded(cr, fur, 14, 4, 22, true);
    Outline(cr, 2.2);
    cairo_arc(cr, 44, 4, 11, 0, 2 * M_PI);
    FillShaded(cr, Hex(0x8A6A4A), 44, 4, 11, true);
    Outline(cr, 2.2);
    // Back to the cell's coordinates, as the other arm sets its own shoulder and angle from there.
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 186, 186);
    cairo_rotate(cr, 0.6);
    RoundedRectPath(cr, -8, -8, 40, 18, 9);
    FillShaded(cr, fur, 12, 0, 20, true);
    Outline(cr, 2.2);
    cairo_restore(cr);
    cairo_move_to(cr, 204, 222);
    cairo_curve_to(cr, 196, 222, 196, 240, 206, 242);
    cairo_line_to(cr, 222, 240);
    cairo_curve_to(cr, 222, 226, 214, 222, 204, 222);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xF2CC58));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    // Head with the mask markings of his kind.
    EllipsePath(cr, 128, 112, 58, 48);
    FillShaded(cr, fur, 120, 104, 58, true);
    Outline(cr, 2.6);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 128 + side * 44, 84);
        cairo_line_to(cr, 128 + side * 56, 58);
        cairo_line_to(cr, 128 + side * 26, 72);
        cairo_close_path(cr);
        FillShaded(cr, fur, 128 + side * 44, 72, 14, true);
        Outline(cr, 2.4);
        // The offset of 22 equals the gap passed to Eyes below, so each eye sits in its dark
        // patch.
        EllipsePath(cr, 128 + side * 22, 112, 18, 13);
        SetColor(cr, Hex(0x6A4A3E));
        cairo_fill(cr);
    }
    EllipsePath(cr, 128, 134, 28, 18);
    SetColor(cr, Hex(0xF4E4C8));
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
    // The waving cell has open eyes and a closed mouth. The other cell has smiling eyes and,
    // through the Mouth call below, an open talking mouth.
    if (wave) {
        Eyes(cr, 128, 111, 22, 6, Face::Calm);
    } else {
        Eyes(cr, 128, 112, 22, 6, Face::Smile);
    }
    EllipsePath(cr, 128, 126, 7, 5);
    SetColor(cr, Hex(0x4A3A3A));
    cairo_fill(cr);
    Mouth(cr, 128, 136, 8, wave ? Face::Calm : Face::TalkOpen);
    EllipsePath(cr, 96, 128, 7, 4);
    EllipsePath(cr, 160, 128, 7, 4);
    SetColor(cr, kCheek, 0.5);
    cairo_fill(cr);
    // Straw hat with a ribbon and a feather.
    EllipsePath(cr, 128, 70, 74, 16);
    FillShaded(cr, Hex(0xEED28A), 120, 66, 74, true);
    Outline(cr, 2.4);
    // The crown stands on the middle line of the brim at y 70, so the front half of the brim stays
    // visible beneath it. The ribbon then covers the crown's lower part.
    cairo_move_to(cr, 88, 70);
    cairo_curve_to(cr, 88, 30, 168, 30, 168, 70);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF2DA96), 120, 46, 40, true);
    Outline(cr, 2.4);
    cairo_rectangle(cr, 89, 56, 78, 10);
    SetColor(cr, Hex(0x5A8AC8));
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
    cairo_move_to(cr, 160, 58);
    cairo_curve_to(cr, 180, 30, 196, 26, 204, 30);
    cairo_curve_to(cr, 190, 40, 176, 52, 164, 60);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xF0909A));
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
}

// The painter: a gentle man in a beret and a painter's smock, brush in hand, standing on his
// own two feet.
void Painter(cairo_t* cr) {
    // Legs in rolled-up trousers and worn shoes, under the smock.
    for (int side = -1; side <= 1; side += 2) {
        // The legs stand at 108 and 148. They start at 168, above the smock's hem, which is
        // painted later and hides their upper ends.
        const double x = 128 + side * 20;
        cairo_move_to(cr, x - 13, 168);
        cairo_line_to(cr, x + 13, 168);
        cairo_curve_to(cr, x + 13, 196, x + 11, 214, x + 10, 228);
        cairo_line_to(cr, x - 10, 228);
        cairo_curve_to(cr, x - 11, 214, x - 13, 196, x - 13, 168);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0x4A5A7E), x - 4, 190, 20, true);
        Outline(cr, 2.2);
        cairo_rectangle(cr, x - 11, 218, 22, 8);
        SetColor(cr, Hex(0x6A7AA0));
        cairo_fill_preserve(cr);
        Outline(cr, 1.6);
        cairo_move_to(cr, x - 12, 240);
        cairo_curve_to(cr, x - 14, 226, x + 6, 224, x + side * 4 + 10, 230);
        // side moves these points by a few pixels without mirroring them, so both shoes point to
        // the right; the control points lie at x + 12 for the left shoe and x + 28 for the right.
        cairo_curve_to(cr, x + side * 8 + 20, 234, x + side * 8 + 20, 242, x + side * 6 + 12, 242);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0x7A4A2E), x, 232, 16, true);
        Outline(cr, 2);
        EllipsePath(cr, x + side * 3, 230, 4, 1.6);
        SetColor(cr, Hex(0xB88A66), 0.8);
        cairo_fill(cr);
    }
    // Smock with paint dabs.
    cairo_move_to(cr, 104, 100);
    cairo_curve_to(cr, 120, 94, 136, 94, 152, 100);
    cairo_curve_to(cr, 170, 106, 178, 132, 174, 172);
    cairo_curve_to(cr, 140, 184, 116, 184, 82, 172);
    cairo_curve_to(cr, 78, 132, 86, 106, 104, 100);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF4ECD8), 120, 130, 60, true);
    Outline(cr, 2.4);
    SetColor(cr, Hex(0xD0C0A0));
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, 112, 120);
    cairo_curve_to(cr, 110, 140, 112, 160, 114, 176);
    cairo_move_to(cr, 146, 120);
    cairo_curve_to(cr, 150, 140, 150, 160, 148, 176);
    cairo_stroke(cr);
    // Used for the dabs on the smock and again on the palette. Both loops count to 4, so the array
    // needs at least four colours.
    const Rgb dabs[] = {Hex(0xF08A8A), Hex(0x8AC0F0), Hex(0xF4D070), Hex(0x90D090)};
    for (int i = 0; i < 4; ++i) {
        EllipsePath(cr, 104 + i * 16, 150 + (i % 2) * 10, 4, 3);
        SetColor(cr, dabs[i]);
        cairo_fill(cr);
    }
    // Long scarf trailing in the air.
    cairo_move_to(cr, 100, 104);
    cairo_curve_to(cr, 70, 110, 48, 96, 30, 110);
    cairo_curve_to(cr, 44, 120, 70, 122, 104, 116);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x7AB0E0));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    // The collar goes over the start of the trailing scarf and the smock's neckline, and joins the
    // two. The head later covers its upper middle.
    EllipsePath(cr, 128, 104, 30, 8);
    SetColor(cr, Hex(0x7AB0E0));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    // Palette in one hand, brush in the other.
    cairo_save(cr);
    cairo_translate(cr, 66, 150);
    cairo_rotate(cr, -0.3);
    EllipsePath(cr, 0, 0, 30, 20);
    FillShaded(cr, Hex(0xD8B088), 0, 0, 30, true);
    Outline(cr, 2.2);
    // The hole in the palette is a dark disc painted on it, not a cut-out, so nothing behind the
    // palette shows through.
    cairo_arc(cr, 14, 4, 5, 0, 2 * M_PI);
    SetColor(cr, Hex(0x4A3A30));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, -18 + i * 9, -8 + (i % 2) * 4, 4.5, 0, 2 * M_PI);
        SetColor(cr, dabs[i]);
        cairo_fill_preserve(cr);
        Outline(cr, 1.2);
    }
    cairo_restore(cr);
    cairo_move_to(cr, 178, 150);
    cairo_line_to(cr, 214, 96);
    Outline(cr, 5.5);
    // The handle's line is built a second time because the Outline above was not asked to keep the
    // path. The wooden stroke of 3 over the dark 5.5 leaves a rim of 1.25 on each side.
    cairo_move_to(cr, 178, 150);
    cairo_line_to(cr, 214, 96);
    SetColor(cr, Hex(0xC89058));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 212, 98);
    cairo_curve_to(cr, 214, 88, 220, 84, 224, 82);
    cairo_curve_to(cr, 224, 90, 220, 96, 216, 100);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x8AC0F0));
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
    // The hand comes after the brush and covers the lower end of the handle, which makes it look
    // held.
    cairo_arc(cr, 176, 152, 8, 0, 2 * M_PI);
    SetColor(cr, kSkin);
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    // Head, hair and beret.
    cairo_arc(cr, 128, 70, 32, 0, 2 * M_PI);
    FillShaded(cr, kSkin, 122, 66, 32, true);
    Outline(cr, 2.4);
    cairo_move_to(cr, 96, 70);
    cairo_curve_to(cr, 94, 50, 112, 40, 128, 40);
    cairo_curve_to(cr, 146, 40, 162, 50, 160, 72);
    cairo_curve_to(cr, 152, 60, 140, 58, 132, 62);
    cairo_curve_to(cr, 122, 56, 108, 60, 96, 70);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x8A6A9A), 126, 50, 30, true);
    Outline(cr, 2.2);
    EllipsePath(cr, 124, 40, 38, 13);
    FillShaded(cr, Hex(0x5A4A8A), 118, 36, 38, true);
    Outline(cr, 2.4);
    cairo_move_to(cr, 124, 27);
    cairo_line_to(cr, 126, 20);
    Outline(cr, 3);
    // The face follows the hair and the beret so that the fringe cannot cover the eyes.
    Eyes(cr, 128, 74, 11, 4, Face::Smile);
    Mouth(cr, 128, 86, 5, Face::Calm);
    EllipsePath(cr, 108, 82, 5, 3);
    EllipsePath(cr, 148, 82, 5, 3);
    SetColor(cr, kCheek, 0.5);
    cairo_fill(cr);
    // Sparkles of the spirit.
    Twinkle(cr, 40, 60, 7, Hex(0xFFF8E0), 0.9);
    Twinkle(cr, 212, 150, 6, Hex(0xE8F0FF), 0.9);
    Twinkle(cr, 40, 200, 5, Hex(0xFFF8E0), 0.8);
}

// The painter girl who wrote the picture books: beret, braids, sketchbook.
void PainterGirl(cairo_t* cr) {
    // Braids behind.
    for (int side = -1; side <= 1; side += 2) {
        // The braids come first, so the head hides where they begin and the smock covers them
        // where it overlaps.
        cairo_move_to(cr, 64 + side * 22, 52);
        cairo_curve_to(cr, 64 + side * 30, 70, 64 + side * 28, 86, 64 + side * 24, 96);
        // The path is kept for the lighter stroke of 8 over this dark one of 11, which leaves a
        // rim of 1.5 on each side.
        Outline(cr, 11, true, Hex(0x4A2E2A));
        SetColor(cr, Hex(0x9A5E3E));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        cairo_arc(cr, 64 + side * 24, 98, 4, 0, 2 * M_PI);
        SetColor(cr, Hex(0x78B0E8));
        cairo_fill_preserve(cr);
        Outline(cr, 1.2);
    }
    // Smock.
    cairo_move_to(cr, 38, 128);
    cairo_curve_to(cr, 38, 96, 48, 84, 64, 84);
    cairo_curve_to(cr, 80, 84, 90, 96, 90, 128);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF4ECD8), 62, 104, 30, true);
    Outline(cr, 1.8);
    EllipsePath(cr, 52, 112, 2.5, 2);
    SetColor(cr, Hex(0xF08A8A));
    cairo_fill(cr);
    EllipsePath(cr, 74, 118, 2.5, 2);
    SetColor(cr, Hex(0x8AC0F0));
    cairo_fill(cr);
    // Sketchbook hugged to her chest.
    cairo_save(cr);
    // Cover and star share this shift and tilt, so the star stays in the middle of the book and
    // leans with it.
    cairo_translate(cr, 66, 108);
    cairo_rotate(cr, -0.18);
    RoundedRectPath(cr, -16, -12, 32, 24, 3);
    FillShaded(cr, Hex(0x6A9AD0), 0, 0, 20, true);
    Outline(cr, 1.6);
    StarPath(cr, 0, 0, 6, 2.6);
    SetColor(cr, Hex(0xFFE27A));
    cairo_fill(cr);
    cairo_restore(cr);
    // The hands are placed after the restore, in upright coordinates at 48 and 80. They lie over
    // the two sides of the book, so she seems to hold it.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, 64 + side * 16, 112, 5, 0, 2 * M_PI);
        SetColor(cr, kSkin);
        cairo_fill_preserve(cr);
        Outline(cr, 1.4);
    }
    // Head.
    cairo_arc(cr, 64, 58, 26, 0, 2 * M_PI);
    FillShaded(cr, kSkin, 60, 54, 26, true);
    Outline(cr, 1.8);
    cairo_move_to(cr, 38, 60);
    cairo_curve_to(cr, 36, 40, 50, 32, 64, 32);
    cairo_curve_to(cr, 80, 32, 92, 42, 90, 60);
    cairo_curve_to(cr, 84, 50, 76, 46, 70, 50);
    cairo_curve_to(cr, 64, 44, 50, 48, 38, 60);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x9A5E3E), 62, 40, 26, true);
    Outline(cr, 1.8);
    // Beret, tilted.
    cairo_save(cr);
    cairo_translate(cr, 60, 33);
    // The tilt applies to the beret and its stalk alone. It is undone before the eyes and mouth,
    // which have to stay level.
    cairo_rotate(cr, -0.2);
    EllipsePath(cr, 0, 0, 28, 10);
    FillShaded(cr, Hex(0xD84A5A), -4, -4, 28, true);
    Outline(cr, 1.8);
    cairo_move_to(cr, 0, -10);
    cairo_line_to(cr, 1, -15);
    Outline(cr, 2.4);
    cairo_restore(cr);
    Eyes(cr, 64, 60, 9, 3.2, Face::Calm);
    Mouth(cr, 64, 70, 3.2, Face::Calm);
    EllipsePath(cr, 50, 67, 4, 2.4);
    EllipsePath(cr, 78, 67, 4, 2.4);
    SetColor(cr, kCheek, 0.55);
    cairo_fill(cr);
}

}  // namespace

void DrawGuideSheet(Canvas& canvas) { GuideSheet(canvas, false); }
// Uses the same cells in the same order as the plain sheet, so one cell number gives the same face
// on either.
void DrawGuideLanternSheet(Canvas& canvas) { GuideSheet(canvas, true); }

void DrawMerchant(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // The two cells lie one above the other. The upper one waves, the lower one talks, and each is
    // clipped to its 256 pixel square.
    for (int cell = 0; cell < 2; ++cell) {
        cairo_save(cr);
        cairo_translate(cr, 0, cell * 256);
        cairo_rectangle(cr, 0, 0, 256, 256);
        cairo_clip(cr);
        Merchant(cr, cell == 0);
        cairo_restore(cr);
    }
}

// No shift or clip is set here: the figure is laid out for a 256 pixel square at the canvas
// origin.
void DrawPainter(Canvas& canvas) { Painter(canvas.cr()); }

// Also drawn straight from the origin, but laid out for a 128 pixel square; the smock ends in a
// straight line at y 128.
void DrawPainterGirl(Canvas& canvas) { PainterGirl(canvas.cr()); }

}  // namespace assetgen
