#pragma once

// A length in scaled points: `n` points of the application's 375-point-wide design, scaled to
// the main screen's width.
double sp(double n);
