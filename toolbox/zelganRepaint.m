function world = zelganRepaint(world, name, pattern)
%ZELGANREPAINT A named surface of a world in new colours or a new pattern, in place.
%
%   world = zelganRepaint(world, name, pattern)
%   world = zelganRepaint(world, name, colors)
%
%   world is a world from zelganWorld, name the name of one or more of its
%   floors, walls and posts (their name field; surfaces of one name look
%   alike).  They take the pattern (a struct as zelganWorld's pattern
%   field: kind 'stripes', 'checkers' or 'plain', color, period, angle),
%   each from its own origin, or keep their pattern and take colors (K x
%   3, red, green, blue from 0 to 1; one row for a plain one).  On a post,
%   u counts its sides, one unit each from its first corner, and the lid
%   lies on the first: its color field makes stripes of period 1, and
%   colors give its sides and lid as that field does.
%
%   Nothing is built anew: only world.colors changes, at the vertices the
%   surfaces own (world.surfaces), and their pattern in world.surfaces;
%   vertices, triangles and outlines keep every bit, and painting the
%   first pattern back gives the world as it was, bit for bit.  The cells
%   stay as zelganWorld cut them for the described pattern, and each takes
%   the new pattern's colour at its centre: the new edges are exact where
%   they fall on the cells' borders (the same axis, at whole periods of
%   the described pattern's, or any pattern on a surface described at an
%   angle finely enough) and otherwise move to the nearest border.  To
%   switch between patterns exactly, describe the surface with the one
%   whose cut serves both, or use two names.
%
%   Errors: zelganRepaint:arguments (not three inputs, a world not from
%   zelganWorld or whose surfaces were changed by hand), zelganRepaint:name
%   (not a char row, or no surface of the world has that name; the message
%   lists those that do) and zelganRepaint:pattern (a pattern or colours
%   zelganWorld would refuse, named as in its errors).  On an error the
%   world is not changed.
%
%   Example:
%     d.walls = struct('from', {[-4 0], [4 0]}, 'to', {[-4 60], [4 60]}, 'name', 'cue', ...
%                      'pattern', struct('kind', 'stripes', 'color', [1 1 1; 0 0 0], ...
%                                        'period', 0.25, 'angle', pi / 2));
%     world = zelganWorld(d);                                      % horizontal stripes
%     world = zelganRepaint(world, 'cue', [0.2 0.4 1; 0.9 0.9 0.2]);   % other colours
%     world = zelganRepaint(world, 'cue', struct('kind', 'plain', 'color', [0.5 0.5 0.5]));
%
%   See also zelganWorld, zelganRunSession.

  if nargin ~= 3 || ~isstruct(world) || ~isscalar(world) || ~isfield(world, 'colors') || ~isnumeric(world.colors)
    error('zelganRepaint:arguments', 'syntax: world = zelganRepaint(world, name, pattern), world from zelganWorld');
  end
  if ~ischar(name) || size(name, 1) ~= 1 || ndims(name) ~= 2
    error('zelganRepaint:name', 'name must be a char row, the name of a floor, wall or post');
  end
  surfaces = struct('name', {});
  if isfield(world, 'surfaces')
    surfaces = world.surfaces;
  end
  if ~isstruct(surfaces) || ~isfield(surfaces, 'name') || ~iscellstr({surfaces.name})
    damaged();
  end
  which = find(strcmp(name, {surfaces.name}), 1);
  if isempty(which)
    known = {surfaces.name};
    if isempty(known)
      error('zelganRepaint:name', 'no surface is named "%s": this world names none', name);
    end
    error('zelganRepaint:name', 'no surface is named "%s"; the world''s names are: %s', name, strjoin(known, ', '));
  end
  % the surface and its new look checked before any colour changes
  s = surfaces(which);
  into = vertexRange(s, size(world.colors));
  if isnumeric(pattern) || islogical(pattern)
    look = s.pattern;
    look.color = pattern;
    p = readLook(look, 'colors');
  else
    p = readLook(pattern, 'pattern');
  end
  % channel by channel: a row is indexed many times faster than the
  % columns of a matrix.  A u, v or centre changed by hand (a class, a
  % size, NaN or Inf) fails here, before a colour is written or after, in
  % this copy
  try
    [index, palette] = colorIndex(s, p.color, patternTerms(p));
    for channel = 1:3
      shade = palette(:, channel);
      world.colors(channel, into) = shade(index);
    end
  catch
    damaged();
  end
  world.surfaces(which).pattern = p;
end

function [index, palette] = colorIndex(s, palette, terms)
  % the row of palette for each vertex of the surface, worked out once
  % per cell centre: the palette listed in turn from the first cell to the
  % last, or mod(cells, K) + 1 where the cells are too many for such a
  % list (a mod costs more than the rest of a repaint); a plain pattern
  % has one cell, its one colour.  A world of older builds keeps a u and
  % v per vertex
  if isinf(terms.period)
    index = 1;
    return;
  end
  cells = patternCells(terms, s.u, s.v);
  first = min(cells);
  last = max(cells);
  if last - first < numel(cells)
    palette = palette(mod(first:last, size(palette, 1)) + 1, :);
    index = cells - (first - 1);
  else
    index = mod(cells, size(palette, 1)) + 1;
  end
  if isfield(s, 'centre')
    index = index(s.centre);
  end
end

function into = vertexRange(s, colorsSize)
  % the surface's vertices (int32, rising), its centres' u and v as many
  % as each other: a range when the vertices follow one another, as a
  % wall's or a post's do, written fastest and checked at its ends alone.
  % Vertices changed by hand beyond the colours would make the colours grow
  if ~all(isfield(s, {'vertices', 'u', 'v', 'pattern'})) || ~isa(s.vertices, 'int32') || isempty(s.vertices) ...
     || numel(s.u) ~= numel(s.v) || ~isstruct(s.pattern) || ~isscalar(s.pattern) || colorsSize(1) < 3
    damaged();
  end
  into = s.vertices;
  first = double(into(1));
  last = double(into(end));
  if last - first + 1 == numel(into)
    into = first:last;
  else
    first = double(min(into));
    last = double(max(into));
  end
  if first < 1 || last > colorsSize(2)
    damaged();
  end
end

function damaged()
  error('zelganRepaint:arguments', 'world.surfaces is not as zelganWorld made it: build the world again');
end

function pattern = readLook(look, label)
  % look read as a pattern, its faults named by label
  [pattern, ~, message] = readPattern(look, label);
  if isempty(pattern)
    error('zelganRepaint:pattern', '%s', strrep(message, 'colors.color', 'colors'));
  end
end
