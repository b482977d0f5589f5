%ZELGANMOVEGUARD One planar step of the subject, stopped and slid at walls.
%
%   [dp, collision] = zelganMoveGuard(pos, dp, endpoints, radius2, angle, border1, border2, dpResolution)
%
%   The walls arrive as outlines around them, which already contain the
%   subject's body radius: against them the subject is a point, moving in a
%   straight line from pos along dp.  An outline stops the point from either
%   side.  zelganWallOutlines builds the outline inputs from wall centre
%   lines and a body radius.
%
%   pos           double, at least 2 elements: position x, y (world length
%                 unit); further elements are ignored.
%   dp            double, any M x N with at least 2 elements: the step
%                 wanted, x then y.
%   endpoints     double, W x 4: end points x1, y1, x2, y2 of each wall, the
%                 centres of its two end caps.  Its row count W is the wall
%                 count for every per-wall input; with no walls any empty
%                 arrays will do.
%   radius2       double, W elements: squared radius of each wall's end caps.
%   angle         double, W elements: direction of each wall in radians,
%                 from +x towards +y; the slide direction along its borders.
%   border1       double, W x 4: first border segment of each wall, x1, y1,
%                 x2, y2.
%   border2       double, W x 4: second border segment of each wall.
%   dpResolution  double scalar, world length unit.  Positive: stepping
%                 mode.  The point first moves along dp up to a standoff of
%                 dpResolution / 100 before the outline it meets, then the
%                 rest of the step slides along the outline in slices of at
%                 most dpResolution of travel across it, the direction of dp
%                 being tried again after every slice.  A rest no longer than
%                 the standoff in both x and y is dropped, so a step that
%                 short is not taken at all.  Inf, -Inf or NaN: plain sliding
%                 mode, the whole step is turned at once into its part along
%                 the outline it would cross, without approaching it.  A
%                 slide that still crosses an outline after 50 turns (a
%                 corner) is dropped.
%
%   dp            double, M x N like input dp: the displacement allowed, x
%                 then y; further elements are 0.  Created only when
%                 requested.
%   collision     logical scalar: true when an outline was met.  Created only
%                 when requested.
%
%   Errors: zelganMoveGuard:arguments (not 8 inputs: "Invalid number of
%   arguments N != 8, syntax should be: ..."), zelganMoveGuard:class (an
%   input that is not a real double array), zelganMoveGuard:shape (pos or dp
%   with fewer than 2 values, endpoints, border1 or border2 with fewer than 4
%   columns or another row count than endpoints, radius2 or angle with fewer
%   values than walls, an empty dpResolution), zelganMoveGuard:value (a finite
%   dpResolution of 0 or less, or so small that its hundredth is 0; a dp
%   component longer than 5e4 / W times a finite dpResolution for W walls
%   within the step's reach, 5e4 times with none: its slide would hold the
%   caller for seconds).
%
%   Walls within reach: in stepping mode every path of the call stays within
%   |dp| of pos, so the call searches only the walls whose outline may come
%   that close in x and in y, and walls along neither axis whose border
%   lines pass that close, with the same results as a search of every wall.
%   It searches every wall when more than 256 are within reach, or when pos
%   or dp exceed 1e60 in magnitude or dpResolution / 100 is below 1e-60.
%
%   Example:
%     walls = [-3 0 3 0];                       % one wall along the x axis
%     [endpoints, radius2, angle, border1, border2] = zelganWallOutlines(walls, 0.25);
%     [step, hit] = zelganMoveGuard([0 1], [0.5 -2], endpoints, radius2, angle, ...
%                                   border1, border2, 0.01);
%     % the point stops 0.0001 short of the outline at y = 0.25 and slides
%     % along it: step is about [0.5 -0.7499], hit is true
%
%   See also zelganWallOutlines, zelganEyeSpace.
