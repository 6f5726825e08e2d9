#pragma once
// The arc solvers: a circular arc has four measures, its length along the
// arc L, radius R, chord c and height h (the sagitta). Given any two, the
// others follow from closed forms, or, for a length with a height or a
// chord, from a search over the central angle in fixed steps. Whole-number
// front ends serve the bar dimensions, and two solvers complete the arcs
// with straight legs of the bend types numbered 32 and 13.
//
// A measure of 0 is unknown. Nothing is converted: the results are in the
// unit of the arguments. Pi is 3.14159 wherever degrees are turned into
// radians or compared with part of a circle, as the stored dimensions of
// existing bar lists were computed with it. A measure that cannot be
// computed stays as it was (0 for an unknown one); nothing is reported.
#include <cstdint>

namespace bending {

// Completes the arc from two known measures (a third given one is dropped:
// the height, else the chord).
void solvearc(double& L, double& R, double& c, double& h);

void arcfromlengthradius(double L, double R, double& c, double& h);
void arcfromradiusheight(double& L, double R, double& c, double h);
void arcfromradiuschord(double& L, double R, double c, double& h);
void arcfromchordheight(double& L, double& R, double c, double h);

// Searches over the central angle: the angle t (radians) and radius R of
// the best trial, both 0 when no trial fits.
void arcsearchlengthheight(double& t, double& R, double L, double h);
void arcmisfitlengthheight(double& misfit, double t, double L, double h, double& R);
void arcsearchlengthchord(double& t, double& R, double L, double c);
void arcmisfitlengthchord(double& misfit, double t, double L, double c, double& R);

// solvearc on whole numbers, the results rounded (halves to even).
void solvearclengths(int32_t& L, int32_t& R, int32_t& c, int32_t& h);

// Types numbered 32: C arc length, R radius, K chord, J height of the arc;
// B the leg before the arc, H the rise of the arc's end square to B, O the
// overall length along B. Its own results are rounded down.
void solvearcbardims(int32_t& C, int32_t& R, int32_t& K, int32_t& J, int32_t& B, int32_t& O, int32_t& H);

// Types numbered 13 other than 13B: the leg B, offset K, radius R, arc
// length C and height H of the hook; O becomes D + R when it is 0.
// diameter is the bar's diameter (the arc's centre line runs at R - d/2).
void solvearclegdims(int32_t& B, int32_t& K, int32_t& R, int32_t& C, int32_t& H, int32_t& O, int32_t& D,
                     double diameter);

// The whole part of x, rounded down; throws the overflow error outside the
// 32-bit range.
int32_t floortolong(double x);

}  // namespace bending
