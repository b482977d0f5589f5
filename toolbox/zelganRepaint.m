function world = zelganRepaint(world, name, pattern)
%ZELGANREPAINT A named surface of a world in new colours or a new pattern, in place.
%
%   world = zelganRepaint(world, name, pattern)
%   world = zelganRepaint(world, name, colors)
%
%   world is a world from zelganWorld, name the name of one or more of its
%   floors, walls and posts (their name field).  Every surface of that name
%   takes the pattern (a struct as zelganWorld's pattern field: kind
%   'stripes', 'checkers' or 'plain', color, period, angle), or keeps its
%   pattern and takes colors (K x 3, red, green, blue from 0 to 1, one
%   row for a plain one).  On a post, u counts its sides, one unit each
%   from its first corner, and the lid lies on the first: its colour
%   field's stripes of period 1 (side k the colour mod(k - 1, K) + 1), so
%   colors give a post's sides and lid as its color field does.
%
%   Nothing is built anew: only world.colors changes, at the vertices the
%   surface owns (world.surfaces), and the surface's pattern in
%   world.surfaces; vertices, triangles and outlines keep every bit, and
%   painting the first pattern back gives the world as it was, bit for
%   bit.  The cells stay as zelganWorld cut them for the pattern the
%   description gave: each takes the new pattern's colour at its centre, so
%   a new pattern's edges fall where the old one's cut the surface (the
%   same period and angle, or a whole number of its periods) or on the
%   cells' borders nearest them.  To switch between patterns of different
%   periods or angles exactly, describe the surface with the finer one.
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
  surfaces = ownSurfaces(world);
  which = find(strcmp(name, {surfaces.name}));
  if isempty(which)
    known = unique({surfaces.name});
    if isempty(known)
      error('zelganRepaint:name', 'no surface is named "%s": this world names none', name);
    end
    error('zelganRepaint:name', 'no surface is named "%s"; the world''s names are: %s', name, strjoin(known, ', '));
  end
  patterns = cell(size(which));
  for k = 1:numel(which)
    patterns{k} = readLook(surfaces(which(k)), pattern);
  end
  for k = 1:numel(which)
    s = surfaces(which(k));
    p = patterns{k};
    terms = struct('checker', strcmp(p.kind, 'checkers'), 'period', p.period, 'angle', p.angle, ...
                   'count', size(p.color, 1));
    rows = patternRows(terms, s.u, s.v);
    world.colors(1:3, s.vertices) = p.color(rows, :)';
    world.surfaces(which(k)).pattern = p;
  end
end

function surfaces = ownSurfaces(world)
  % world.surfaces as zelganWorld makes them, each one's vertices within
  % the colours: a hand-changed one would write elsewhere or fail
  % half-way.  A world without names has none
  surfaces = struct('name', {}, 'kind', {}, 'vertices', {}, 'u', {}, 'v', {}, 'pattern', {});
  if ~isfield(world, 'surfaces')
    return;
  end
  surfaces = world.surfaces;
  fields = {'name', 'kind', 'vertices', 'u', 'v', 'pattern'};
  wrong = ~isstruct(surfaces) || ~all(isfield(surfaces, fields)) || size(world.colors, 1) < 3;
  count = size(world.colors, 2);
  k = 0;
  while ~wrong && k < numel(surfaces)
    k = k + 1;
    s = surfaces(k);
    n = numel(s.vertices);
    wrong = ~ischar(s.name) || ~isa(s.vertices, 'double') || ~isa(s.u, 'double') || ~isa(s.v, 'double') ...
            || numel(s.u) ~= n || numel(s.v) ~= n || ~isreal(s.u) || ~isreal(s.v) || n == 0 ...
            || ~(min(s.vertices) >= 1 && max(s.vertices) <= count) || any(s.vertices ~= fix(s.vertices)) ...
            || ~isstruct(s.pattern) || ~any(strcmp(s.kind, {'floor', 'wall', 'post'}));
  end
  if wrong
    error('zelganRepaint:arguments', 'world.surfaces is not as zelganWorld made it: build the world again');
  end
end

function pattern = readLook(surface, look)
  % the surface's new pattern: look itself, or its own with look's colours
  label = 'pattern';
  if isnumeric(look) || islogical(look)
    label = 'colors';
    look = setfield(surface.pattern, 'color', look); %#ok<SFLD>
  end
  [pattern, ~, message] = readPattern(look, label);
  if isempty(pattern)
    error('zelganRepaint:pattern', '%s', strrep(message, 'colors.color', 'colors'));
  end
end
