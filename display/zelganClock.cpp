/*
 * zelganClock: the time in seconds on the clock the renderer stamps its
 * frames and events with, so that what the experiment measures elsewhere
 * (treadmill, reward, licks) can be put on the frames' timeline.
 */
#include "display.h"
#include "monotonicClock.h"
#include "moduleUsage.h"

static const char *const kModule = "zelganClock";

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    zelganCheckInputCount({kModule, kUsage, NULL, nrhs, prhs}, 0);
    plhs[0] = mxCreateDoubleMatrix(1, 1, mxREAL);
    mxGetPr(plhs[0])[0] = monotonicSeconds();
}
