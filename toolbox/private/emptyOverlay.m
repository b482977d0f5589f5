function overlay = emptyOverlay()
% overlay = emptyOverlay(): the line overlay that draws nothing, in the
% form drawFrame takes an overlay: no vertices, indices or colours.
  overlay = struct('vertices', zeros(2, 0), 'indices', zeros(0, 1, 'int32'), 'colors', zeros(0, 0));
end
