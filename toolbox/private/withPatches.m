function [coords, triangles, colors] = withPatches(coords, triangles, colors, screens)
% [coords, triangles, colors] = withPatches(coords, triangles, colors, screens):
% zelganFrameStep's arrays for drawFrame with every screen's patches added,
% each rectangle as two triangles after the scene, at depth 0 and drawn
% last, so in front of everything; patches that are not P x 7 finite
% numbers refused as checkValue refuses them.
  % the colours serve every slice, so each screen's corners take columns of
  % their own; a slice's triangles beyond its own patches are (0, 0, 0),
  % which draw nothing
  rects = cell(1, numel(screens));
  if isfield(screens, 'patches')
    rects = {screens.patches};
  end
  for k = 1:numel(rects)
    r = rects{k};
    % a right one passes one plain test, every frame; a wrong one is then
    % told apart
    if ~isempty(r) && ~(isnumeric(r) && isreal(r) && ~issparse(r) && ndims(r) == 2 && size(r, 2) == 7 ...
                        && all(isfinite(r(:))))
      checkValue('zelganFrameStep', sprintf('screens(%d).patches', k), r, 'number', ...
                 @(v) ndims(v) == 2 && size(v, 2) == 7, @(v) all(isfinite(v(:))), ...
                 'P x 7 finite numbers: [left bottom right top red green blue]');
    end
    rects{k} = double(reshape(r, [], 7));
  end
  counts = cellfun('size', rects, 1);
  [~, N, V] = size(coords);
  T = size(triangles, 2);
  corners = vertcat(zeros(0, 7), rects{:});
  P = size(corners, 1);
  if P == 0
    return;
  end
  coords(:, N + 4 * P, V) = 0;
  triangles(:, T + 2 * max(counts), V) = 0;
  colors(:, N + (1:4 * P)) = kron(corners(:, 5:7)', ones(1, 4));
  if size(colors, 1) == 4
    colors(4, N + (1:4 * P)) = 1;
  end
  first = N + 4 * [0, cumsum(counts)];
  for k = 1:V
    r = rects{k};
    n = counts(k);
    if n == 0
      continue;
    end
    % corners left-bottom, right-bottom, right-top, left-top of each row
    x = [r(:, 1), r(:, 3), r(:, 3), r(:, 1)]';
    y = [r(:, 2), r(:, 2), r(:, 4), r(:, 4)]';
    coords(:, first(k) + (1:4 * n), k) = [x(:)'; y(:)'; zeros(1, 4 * n)];
    base = first(k) + 4 * (0:n - 1);
    triangles(:, T + (1:2 * n), k) = int32(reshape([base; base + 1; base + 2; base; base + 2; base + 3], 3, 2 * n));
  end
end
