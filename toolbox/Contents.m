% Zelgan toolbox: worlds, experiments, frames, input, logs and rigs, for
% the modules beside it.
%
% Worlds
%   zelganWorld              - A world's visible geometry and collision outlines from one description.
%   zelganRepaint            - A named surface of a world in new colours or a new pattern, in place.
%   zelganRegions            - Named floor regions, circles or polygons, ready to be tested every frame.
%   zelganRegionTest         - Which regions hold a position, and which were entered or left.
%   zelganWallOutlines       - Wall outlines for zelganMoveGuard from wall centre lines.
%
% Experiments
%   zelganTask               - A task for zelganRunSession, checked field by field, its defaults filled in.
%   zelganRunSession         - Run a task's trials in the frame loop, writing the session folder as they run.
%   zelganReplay             - Draw a session's frames again from its session folder.
%
% Frames and screens
%   zelganFrameStep          - One display frame: move, project, order and draw every window.
%   zelganWindows            - The renderer's commands by name, with the counts of drawFrame derived.
%   zelganWindowLayout       - Window parameters for zelganGLWindows from the monitor query.
%   zelganPhotodiode         - A square patch in a window's corner for a photodiode: two triangles to append.
%   zelganFrameImage         - A frame read back by zelganGLWindows as an image, top row first.
%   zelganWriteImage         - Write an image as a PNG file, checked on disk: a failed write raises.
%   zelganStartXvfb          - Start a private X server without a screen, for drawing with no display.
%
% Walking: keys, ball and encoder
%   zelganKeyboardSteer      - Walk with the arrow keys: up and down walk, left and right turn.
%   zelganBallSteer          - Walk with a ball or treadmill read as a mouse: cursor motion to turn and step.
%   zelganEncoderSteer       - Walk with a wheel or treadmill read by the I/O board's encoder.
%   zelganHeadingStep        - The step of a subject walking along its heading.
%
% Frame logs
%   zelganLogOpen            - Start a frame log: one CSV row per frame, written as the frames run.
%   zelganLogFrame           - Add one frame to a frame log started by zelganLogOpen.
%   zelganLogClose           - End a frame log: write what is left, close its files and check them on disk.
%   zelganLogSummary         - Frames, missed frames and frame intervals of a frame log, per window.
%   zelganLogPlot            - Plot a frame log's frame intervals against the refresh period, as a PNG file.
%
% Rigs
%   zelganSaveRig            - Save a rig description (its windows' roles, constants and places, world) as a JSON file.
%   zelganLoadRig            - Load a rig description saved by zelganSaveRig, checking every field.
%   zelganRigWindows         - The windowParams to open a rig's windows with, and the screens drawn in them by role.
%   zelganFocal              - The flat view's focal for a field of view, or for a monitor's height and distance.
%   zelganFitRing            - The toroidal screen's constants from measured points, by least squares.
%   zelganFitFunnel          - The conical mirror's constants from measured points, by least squares.
%   zelganCalibrationPattern - Rings at known elevations and spokes at known azimuths, drawn in a rig's windows.
%
% Text on screen
%   zelganStrokeFont         - A small stroke font for zelganGlyphStrokes and zelganStrokeText.
%   zelganStrokeText         - Lay out a string as lines for the renderer's line overlay.
%   zelganTextTable          - A stroke font as a table for laying out whole strings at once.
%   zelganStatusText         - A string laid out at once as the renderer's line overlay.
%
% For your own functions
%   zelganOptions            - A function's name, value options read and checked, the defaults filled in.
%
% One folder, so that the private functions the concerns share (the
% description checks, the checked writes) stay private; "help toolbox"
% lists it by concern.  Each line is its function's first help line.
