/*
 * The renderer's commands on open windows: drawing a frame, blending,
 * background colour and pixel read-back.
 */
#include "zelganGLWindows.h"
#include "zelganIndices.h"
#include "moduleUsage.h"

/* Input positions of drawFrame and of the commands with one setting. */
enum {
    DEPTH_COORDS = COMMAND + 1,
    ORDERED_TRIANGLES,
    VERTEX_COLORS,
    LINE_VERTICES,
    LINE_INDICES,
    LINE_COLORS,
    WINDOW_NUMBER,
    SLICE_NUMBER,
    SLICE_LENGTH,
    INDEX_COUNT,
    DRAW_INPUTS
};
enum { SETTING = COMMAND + 1, SETTING_INPUTS }; /* blendMode, backgroundColor or windowNumber */

static constexpr ZelganInput kDrawInputs[] = {
    kCommandInput,
    {DEPTH_COORDS, "depthCoords", mxDOUBLE_CLASS},
    {ORDERED_TRIANGLES, "orderedTriangles", mxINT32_CLASS}, /* or uint32 */
    {VERTEX_COLORS, "vertexColors", mxDOUBLE_CLASS},
    {LINE_VERTICES, "lineVertices", mxDOUBLE_CLASS},
    {LINE_INDICES, "lineIndices", mxINT32_CLASS}, /* or uint32 */
    {LINE_COLORS, "lineColors", mxDOUBLE_CLASS},
    {WINDOW_NUMBER, "windowNumber", mxUNKNOWN_CLASS},
    {SLICE_NUMBER, "sliceNumber", mxUNKNOWN_CLASS},
    {SLICE_LENGTH, "sliceLength", mxUNKNOWN_CLASS},
    {INDEX_COUNT, "indexCount", mxUNKNOWN_CLASS},
};
static_assert(zelganTableInOrder(kDrawInputs, DRAW_INPUTS), "one entry per input, in order");
static constexpr ZelganInput kBlendInputs[] = {
    kCommandInput,
    {SETTING, "blendMode", mxDOUBLE_CLASS},
};
static constexpr ZelganInput kBackgroundInputs[] = {
    kCommandInput,
    {SETTING, "backgroundColor", mxDOUBLE_CLASS},
};
static constexpr ZelganInput kReadInputs[] = {
    kCommandInput,
    {SETTING, "windowNumber", mxUNKNOWN_CLASS},
};
static_assert(zelganTableInOrder(kBlendInputs, SETTING_INPUTS) &&
                  zelganTableInOrder(kBackgroundInputs, SETTING_INPUTS) &&
                  zelganTableInOrder(kReadInputs, SETTING_INPUTS),
              "one entry per input, in order");

static const char *const kDrawUsage = kCallForms[1];
static const char *const kBlendUsage = kCallForms[3];
static const char *const kBackgroundUsage = kCallForms[4];
static const char *const kReadUsage = kCallForms[5];

/* Index arrays are handed to OpenGL as unsigned 32-bit integers: uint32, or
 * int32 as its table says. */
static void checkIndexClass(const ZelganCall &call, int position) {
    const mxArray *a = call.prhs[position];
    if (mxGetClassID(a) == mxUINT32_CLASS && !mxIsComplex(a)) return;
    zelganCheckClass(call, position);
}

/* Whether every one of `count` indices, read as unsigned, lies below `limit`. */
static bool indicesBelow(const uint32_t *indices, int64_t count, size_t limit) {
    if (count == 0) return true;
    if (limit == 0) return false;
    const uint32_t last = (uint32_t)((limit < 0x80000000u ? limit : 0x80000000u) - 1);
    return (zelganOutsideBits(indices, (ptrdiff_t)count, last) >> 31) == 0;
}

/* The largest of `count` indices read as unsigned, for the message of a
 * failed scan. */
static uint32_t largestIndex(const uint32_t *indices, int64_t count) {
    uint32_t largest = 0;
    for (int64_t k = 0; k < count; ++k) largest = indices[k] > largest ? indices[k] : largest;
    return largest;
}

/* Slice s (zero-based) of `length` values must lie inside the array. */
static void checkSlice(const ZelganCall &call, int position, int64_t s, int64_t length) {
    const int64_t end = length * (s + 1);
    const size_t values = mxGetNumberOfElements(call.prhs[position]);
    if (end > (int64_t)values)
        zelganFail(kModule, ZELGAN_INDEX, "slice %lld of %s ends at value %lld, beyond its %zu values",
                   (long long)(s + 1), zelganInputLabel(call, position).text, (long long)end,
                   values);
}

/* The overlay's three arrays, when lineColors has rows: every line end must
 * be a point that has both coordinates and a colour. */
static void checkOverlay(const ZelganCall &call) {
    const mxArray *points = call.prhs[LINE_VERTICES], *indices = call.prhs[LINE_INDICES],
                  *colors = call.prhs[LINE_COLORS];
    zelganCheckClass(call, LINE_VERTICES);
    zelganCheckRows(call, LINE_VERTICES, 2);
    checkIndexClass(call, LINE_INDICES);
    zelganCheckClass(call, LINE_COLORS);
    zelganCheckRows(call, LINE_COLORS, 3);
    const int64_t count = (int64_t)mxGetNumberOfElements(indices);
    if (count > ZELGAN_MAX_COUNT)
        zelganFailInput(call, LINE_INDICES, ZELGAN_COUNT, "holds more than %lld values",
                        (long long)ZELGAN_MAX_COUNT);
    const uint32_t *ends = (const uint32_t *)mxGetData(indices);
    const size_t pointCount = mxGetN(points) < mxGetN(colors) ? mxGetN(points) : mxGetN(colors);
    if (!indicesBelow(ends, count, pointCount))
        zelganFail(kModule, ZELGAN_INDEX,
                   "lineIndices holds point %u, but lineVertices has %zu and lineColors %zu "
                   "columns (points are numbered from 0)",
                   largestIndex(ends, count), mxGetN(points), mxGetN(colors));
}

/* drawFrame's geometry, checked: where the slice starts in each array. */
struct FrameSlices {
    int64_t vertexStart;
    int64_t indexStart;
    int32_t indexCount;
};

static struct FrameSlices checkFrame(const ZelganCall &call) {
    const mxArray *triangles = call.prhs[ORDERED_TRIANGLES], *colors = call.prhs[VERTEX_COLORS];
    zelganCheckClass(call, DEPTH_COORDS);
    checkIndexClass(call, ORDERED_TRIANGLES);
    zelganCheckClass(call, VERTEX_COLORS);
    if (mxGetM(colors) != 3 && mxGetM(colors) != 4)
        zelganFailInput(call, VERTEX_COLORS, ZELGAN_SHAPE, "must have 3 or 4 rows, not %zu",
                        mxGetM(colors));
    const int64_t s = zelganIndexArg(call, SLICE_NUMBER, 1, ZELGAN_MAX_COUNT) - 1;
    const int64_t sliceLength = zelganCountArg(call, SLICE_LENGTH, ZELGAN_MAX_COUNT);
    const int64_t indexCount = zelganCountArg(call, INDEX_COUNT, ZELGAN_MAX_COUNT);
    checkSlice(call, DEPTH_COORDS, s, sliceLength);
    checkSlice(call, ORDERED_TRIANGLES, s, indexCount);

    struct FrameSlices slices = {sliceLength * s, indexCount * s, (int32_t)indexCount};
    const uint32_t *indices = (const uint32_t *)mxGetData(triangles) + slices.indexStart;
    const size_t vertexCount = (size_t)(sliceLength / 3);
    const size_t colorCount = mxGetN(colors);
    if (!indicesBelow(indices, indexCount, vertexCount < colorCount ? vertexCount : colorCount)) {
        const uint32_t largest = largestIndex(indices, indexCount);
        if (largest >= vertexCount)
            zelganFail(kModule, ZELGAN_INDEX,
                       "orderedTriangles holds vertex %u, but slice %lld of depthCoords has %zu "
                       "vertices (numbered from 0)",
                       largest, (long long)(s + 1), vertexCount);
        zelganFailInput(call, VERTEX_COLORS, ZELGAN_SHAPE,
                        "has %zu columns, but the triangles use vertex %u (numbered from 0)",
                        colorCount, largest);
    }
    if (mxGetM(call.prhs[LINE_COLORS]) > 0) checkOverlay(call);
    return slices;
}

/* The columns of drawFrame's frameTiming output. */
enum {
    TIMING_FRAME_NUMBER,
    TIMING_SWAP_TIME,
    TIMING_FRAME_INTERVAL,
    TIMING_MISSED_FRAMES,
    TIMING_REFRESH_PERIOD,
    TIMING_SWAP_INTERVAL,
    TIMING_CALL_TIME,
    TIMING_SWAP_START_TIME,
    TIMING_COLUMNS
};

/* A window's frame shown at swapTime, counted on its clock; the row of its
 * timing values. */
static void countFrame(struct WindowClock *clock, double swapTime, double timing[TIMING_COLUMNS]) {
    const double interval = swapTime - clock->lastSwapTime;
    clock->frameCount += 1;
    clock->missedFrames += missedFramesBetween(interval, clock->refreshPeriod);
    clock->lastSwapTime = swapTime;
    timing[TIMING_FRAME_NUMBER] = clock->frameCount;
    timing[TIMING_SWAP_TIME] = swapTime;
    timing[TIMING_FRAME_INTERVAL] = interval;
    timing[TIMING_MISSED_FRAMES] = clock->missedFrames;
    timing[TIMING_REFRESH_PERIOD] = clock->refreshPeriod;
    timing[TIMING_SWAP_INTERVAL] = clock->swapInterval;
}

void drawFrame(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    double timing[TIMING_COLUMNS];
    timing[TIMING_CALL_TIME] = monotonicSeconds();
    const ZelganCall call = {kModule, kDrawUsage, kDrawInputs, nrhs, prhs};
    zelganCheckMinInputs(call, DRAW_INPUTS);
    requireOpenWindows();
    const int64_t w = zelganIndexArg(call, WINDOW_NUMBER, 1, numWindows) - 1;
    const struct FrameSlices slices = checkFrame(call);

    GLFWwindow *window = windows[w];
    glfwMakeContextCurrent(window);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const mxArray *colors = prhs[VERTEX_COLORS];
    glColorPointer((GLint)mxGetM(colors), GL_DOUBLE, 0, mxGetPr(colors));
    glVertexPointer(3, GL_DOUBLE, 0, mxGetPr(prhs[DEPTH_COORDS]) + slices.vertexStart);
    glDrawElements(GL_TRIANGLES, slices.indexCount, GL_UNSIGNED_INT,
                   (const uint32_t *)mxGetData(prhs[ORDERED_TRIANGLES]) + slices.indexStart);
    if (mxGetM(prhs[LINE_COLORS]) > 0) {
        glColorPointer(3, GL_DOUBLE, 0, mxGetPr(prhs[LINE_COLORS]));
        glVertexPointer(2, GL_DOUBLE, 0, mxGetPr(prhs[LINE_VERTICES]));
        glDrawElements(GL_LINES, (GLsizei)mxGetNumberOfElements(prhs[LINE_INDICES]),
                       GL_UNSIGNED_INT, mxGetData(prhs[LINE_INDICES]));
    }
    glFlush();
    timing[TIMING_SWAP_START_TIME] = monotonicSeconds();
    glfwSwapBuffers(window);
    failOnDisplayTrouble(); /* met in the swap: Mesa is not called again */
    /* the swap may only have been queued: asked for the timing, wait until
     * it is done, so that the stamp is the swap's */
    const bool timingAsked = nlhs > FRAME_TIMING_OUT;
    if (timingAsked) glFinish();
    const double swapTime = monotonicSeconds();
    checkDisplay();
    double cursor[2] = {0, 0};
    onMainThread([&] {
        glfwPollEvents();
        if (nlhs > CURSOR_POS_OUT) glfwGetCursorPos(window, &cursor[0], &cursor[1]);
    });
    failOnDisplayTrouble();
    countFrame(&clocks[w], swapTime, timing);
    reportInput(nlhs, plhs, cursor);
    if (timingAsked) {
        plhs[FRAME_TIMING_OUT] = mxCreateDoubleMatrix(1, TIMING_COLUMNS, mxREAL);
        for (int k = 0; k < TIMING_COLUMNS; ++k) mxGetPr(plhs[FRAME_TIMING_OUT])[k] = timing[k];
    }
}

/* 3 switches blending off, 4 on; any other value leaves it. */
void setBlending(int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kBlendUsage, kBlendInputs, nrhs, prhs};
    zelganCheckMinInputs(call, SETTING_INPUTS);
    requireOpenWindows();
    zelganCheckClass(call, SETTING);
    zelganCheckMinElements(call, SETTING, 1);
    const double mode = mxGetPr(prhs[SETTING])[0];
    for (int32_t slot = 0; slot < numWindows; ++slot) {
        glfwMakeContextCurrent(windows[slot]);
        if (mode == 3.0) glDisable(GL_BLEND);
        if (mode == 4.0) glEnable(GL_BLEND);
    }
    glFlush();
    checkDisplay();
    onMainThread([] { glfwPollEvents(); });
    failOnDisplayTrouble();
}

/* The clear colour of every window, from its next drawFrame on. */
void setBackground(int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kBackgroundUsage, kBackgroundInputs, nrhs, prhs};
    zelganCheckMinInputs(call, SETTING_INPUTS);
    requireOpenWindows();
    zelganCheckClass(call, SETTING);
    zelganCheckMinElements(call, SETTING, 3);
    const double *rgb = mxGetPr(prhs[SETTING]);
    for (int32_t slot = 0; slot < numWindows; ++slot) {
        glfwMakeContextCurrent(windows[slot]);
        glClearColor((float)rgb[0], (float)rgb[1], (float)rgb[2], 0.0f);
    }
    glFlush();
    checkDisplay();
    onMainThread([] { glfwPollEvents(); });
    failOnDisplayTrouble();
}

/* The pixels of the window's default read buffer, bottom row first, as many
 * as its framebuffer has (twice the window's width and height on a display
 * of twice the resolution); rows of 3 floats per pixel need no padding at
 * the default pack alignment of 4. */
void readFrame(mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kReadUsage, kReadInputs, nrhs, prhs};
    zelganCheckMinInputs(call, SETTING_INPUTS);
    requireOpenWindows();
    const int64_t w = zelganIndexArg(call, SETTING, 1, numWindows) - 1;
    glfwMakeContextCurrent(windows[w]);
    int width, height;
    onMainThread([&] { glfwGetFramebufferSize(windows[w], &width, &height); });
    failOnDisplayTrouble(); /* the size is not known then */
    const mwSize dims[3] = {3, (mwSize)width, (mwSize)height};
    mxArray *pixels = mxCreateNumericArray(3, dims, mxSINGLE_CLASS, mxREAL);
    glReadPixels(0, 0, width, height, GL_RGB, GL_FLOAT, mxGetData(pixels));
    failOnDisplayTrouble();
    plhs[0] = pixels;
}

