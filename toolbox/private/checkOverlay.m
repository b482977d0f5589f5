function checkOverlay(who, overlay)
% checkOverlay(who, overlay): raises who:arguments unless overlay is a struct
% with the line overlay's vertices, indices and colors, who:class unless
% its indices are int32, who:shape unless its vertices have 2 rows and its
% colors 3 or 4 (or none).  These are the renderer's own rules, checked
% before the call: arrays of other rows, a range of 1e12 values say, would
% be made in full before the renderer could refuse them.
  if ~isstruct(overlay) || ~isscalar(overlay) || ~all(isfield(overlay, {'vertices', 'indices', 'colors'}))
    error([who ':arguments'], 'overlay must be a struct with vertices, indices and colors, as zelganStatusText gives it');
  end
  if ~isa(overlay.indices, 'int32')
    error([who ':class'], 'overlay.indices must be int32, not %s', class(overlay.indices));
  end
  if size(overlay.vertices, 1) ~= 2 || (~isempty(overlay.colors) && ~any(size(overlay.colors, 1) == [3 4]))
    error([who ':shape'], 'overlay must hold vertices 2 x M and colors 3 x M, as zelganStatusText gives them');
  end
end
