function [vertices, triangles, colors] = zelganPhotodiode(aspect, corner, side, level, firstVertex)
%ZELGANPHOTODIODE A square patch in a window's corner for a photodiode: two triangles to append.
%
%   [vertices, triangles, colors] = zelganPhotodiode(aspect, corner, side, level, firstVertex)
%
%   aspect       the window's width over its height: its frame runs from
%                -aspect to aspect across and -1 to 1 up.
%   corner       'top-left', 'top-right', 'bottom-left' or 'bottom-right'.
%   side         the square's side in the window's units (its height is 2):
%                0.2 covers a tenth of the window's height.
%   level        grey level 0 (black) to 1 (white); mod(frame, 2) makes the
%                patch white on odd frames and black on even ones, so that a
%                photodiode taped over it sees every frame the screen shows.
%   firstVertex  zero-based number the patch's first vertex gets: the number
%                of vertices already in the window's slice.
%
%   vertices   double 3 x 4: x, y and depth 0 of the square's corners, in
%              front of every scene triangle (whose depth is its distance).
%   triangles  int32 3 x 2: the two triangles, firstVertex to firstVertex + 3.
%   colors     double 3 x 4: level in red, green and blue at every corner.
%
%   Append them to what drawFrame draws in that window: vertices after the
%   slice's vertices, colors after the vertex colours, triangles after the
%   slice's triangles (drawn last, so they cover anything at the same depth).
%
%   Example (the first of two views; the second view draws nothing more):
%     [N, T] = deal(size(depthCoords, 2), size(orderedTriangles, 2));
%     [v, t, c] = zelganPhotodiode(aspect, 'bottom-right', 0.2, mod(frame, 2), N);
%     depthCoords(:, N + (1:4), 1) = v;
%     orderedTriangles(:, T + (1:2), 1) = t;     % the second view gets 0 0 0
%     colors(:, N + (1:4)) = c;
%     zelganGLWindows(1, depthCoords, orderedTriangles, colors, lineVertices, ...
%                     lineIndices, lineColors, 1, 1, 3 * (N + 4), 3 * (T + 2));
%
%   Errors: zelganPhotodiode:arguments (fewer than 5 inputs),
%   zelganPhotodiode:class (aspect, side, level or firstVertex not real
%   numbers, corner not text), zelganPhotodiode:shape (a number input that
%   is not one value), zelganPhotodiode:value (an unknown corner, side not
%   in 0 .. 2, aspect not positive, level not in 0 .. 1, firstVertex not a
%   whole number from 0 to 2^31 - 4, a value that is not finite).
%
%   See also zelganGLWindows, zelganLogFrame.
  who = 'zelganPhotodiode';
  if nargin < 5
    error([who ':arguments'], ['syntax: [vertices, triangles, colors] = ' ...
                               'zelganPhotodiode(aspect, corner, side, level, firstVertex)']);
  end
  aspect = checkNumbers(who, 'aspect', aspect, 1);
  side = checkNumbers(who, 'side', side, 1);
  level = checkNumbers(who, 'level', level, 1);
  firstVertex = checkNumbers(who, 'firstVertex', firstVertex, 1);
  if ~ischar(corner)
    error([who ':class'], 'corner must be text, not %s', class(corner));
  end
  switch corner
    case 'top-left',     signs = [-1 1];
    case 'top-right',    signs = [1 1];
    case 'bottom-left',  signs = [-1 -1];
    case 'bottom-right', signs = [1 -1];
    otherwise
      error([who ':value'], 'corner must be top-left, top-right, bottom-left or bottom-right');
  end
  if ~(side > 0 && side <= 2)
    error([who ':value'], 'side must be above 0 and at most 2, the window''s height');
  end
  if ~(aspect > 0)
    error([who ':value'], 'aspect must be positive: the window''s width over its height');
  end
  if ~(level >= 0 && level <= 1)
    error([who ':value'], 'level must be a grey level from 0 (black) to 1 (white)');
  end
  % the last vertex, firstVertex + 3, must fit the renderer's int32 indices
  if firstVertex < 0 || firstVertex ~= fix(firstVertex) || firstVertex > double(intmax('int32')) - 3
    error([who ':value'], 'firstVertex must be a whole number from 0 to %d', double(intmax('int32')) - 3);
  end
  % the square from its corner on the window's edge inwards
  x = signs(1) * (aspect - [0 side side 0]);
  y = signs(2) * (1 - [0 0 side side]);
  vertices = [x; y; 0 0 0 0];
  triangles = int32(firstVertex + [0 1 2; 0 2 3]');
  colors = repmat(level, 3, 4);
end
