function image = zelganLogPlot(file, pngFile)
%ZELGANLOGPLOT Plot a frame log's frame intervals against the refresh period, as a PNG file.
%
%   zelganLogPlot(file, pngFile)
%   image = zelganLogPlot(file)
%   image = zelganLogPlot(file, pngFile)
%
%   file     char: a frame table of zelganLogOpen and zelganLogFrame, or the
%            log struct.
%   pngFile  char: the PNG file to write (optional).
%   image    uint8 480 x 960 x 3, row 1 at the top: the plot.
%
%   Every frame interval of every window is a dot (window 1 blue, 2 orange,
%   3 purple, 4 brown, then again), frame number across, milliseconds up.
%   A green line marks the refresh period and a red one 1.5 times it, the
%   interval past which a frame counts as missed; with the period unknown
%   (Xvfb reports none) a grey line marks window 1's median interval
%   instead.  Intervals above the top of the plot (8 periods) sit on its
%   top edge.  The labels say which line is which.
%
%   The image is drawn pixel by pixel and written with zelganWriteImage
%   (checked on disk), with no figure and no graphics toolkit, so that it is
%   made the same way with and without a display, in MATLAB and in Octave
%   (octave-cli has no toolkit for figures without a display).  The log is
%   read, and checked line by line, by zelganLogSummary.
%
%   Example:
%     zelganLogPlot('build/demo/frames.csv', 'build/demo/frame-intervals.png');
%
%   Errors: zelganLogPlot:value (no input), zelganLogSummary:file (not a
%   file name nor a log struct, the file cannot be read, is empty, or is
%   not a frame table), zelganLogSummary:row (a row that is not a frame's:
%   the message names the line), zelganWriteImage:value (pngFile not a
%   name), zelganWriteImage:file (the PNG file cannot be written whole).
%
%   See also zelganLogSummary, zelganLogOpen.
  if nargin < 1
    error('zelganLogPlot:value', 'syntax: image = zelganLogPlot(file, pngFile)');
  end
  % the summary reads the table, from a file name or a log struct alike
  [~, ~, columns] = zelganLogSummary(file);
  windows = floor((size(columns, 2) - 9) / 8);   % label columns (up to 7) come last
  frames = columns(:, 1);
  intervals = 1e3 * columns(:, 9 + 8 * (0:windows - 1) + 3);
  periods = 1e3 * columns(:, 9 + 8 * (0:windows - 1) + 5);
  period = finiteMedian(periods);
  reference = period;
  if isnan(period) && windows > 0
    reference = finiteMedian(intervals(:, 1));
  end

  height = 480;
  width = 960;
  box = [90, 50, width - 20, height - 60];      % left, bottom, right, top in pixels, y up
  image = repmat(uint8(255), [height, width, 3]);
  font = zelganStrokeFont();
  black = [0 0 0];
  image = drawLines(image, box([1 3 3 1; 3 3 1 1]), box([2 2 4 4; 2 4 4 2]), black);

  yTop = 8 * reference;
  if ~(yTop > 0)
    yTop = max([intervals(isfinite(intervals)); 1]);
  end
  toY = @(ms) box(2) + (box(4) - box(2)) * min(ms, yTop) / yTop;
  firstFrame = min([frames; 1]);
  lastFrame = max([frames; firstFrame + 1]);
  toX = @(f) box(1) + (box(3) - box(1)) * (f - firstFrame) / (lastFrame - firstFrame);

  if isnan(reference)
    caption = 'NO FRAME INTERVALS LOGGED: REFRESH PERIOD UNKNOWN';
  elseif isnan(period)
    image = drawLines(image, box([1 3])', toY(reference) * [1; 1], [0.5 0.5 0.5]);
    caption = sprintf('GREY: WINDOW 1 MEDIAN %.2f MS (REFRESH PERIOD UNKNOWN)', reference);
  else
    image = drawLines(image, box([1 1; 3 3]), toY([1 1.5; 1 1.5] * period), [0 0.6 0; 0.85 0 0]);
    caption = sprintf('GREEN: REFRESH PERIOD %.2f MS  RED: 1.5 PERIODS, MISSED BEYOND', period);
  end
  palette = [0 0.3 0.9; 1 0.5 0; 0.5 0.1 0.7; 0.55 0.3 0.1];
  for w = 1:windows
    shown = isfinite(intervals(:, w));
    image = drawDots(image, toX(frames(shown)), toY(intervals(shown, w)), ...
                     palette(mod(w - 1, size(palette, 1)) + 1, :));
  end

  image = drawText(image, font, 'FRAME INTERVALS (MS) BY FRAME', [box(1), height - 25], 12, black);
  image = drawText(image, font, caption, [box(1), height - 45], 8, black);
  for ms = unique([0, reference, 2 * reference, yTop])
    if isfinite(ms)
      image = drawText(image, font, sprintf('%.1f', ms), [10, toY(ms) - 4], 8, black);
    end
  end
  image = drawText(image, font, sprintf('%d', firstFrame), [box(1), 25], 8, black);
  label = sprintf('FRAME %d', lastFrame);
  image = drawText(image, font, label, [box(3) - 8 * numel(label), 25], 8, black);
  legend = '';
  names = {'BLUE', 'ORANGE', 'PURPLE', 'BROWN'};
  for w = 1:windows
    legend = [legend, sprintf('WINDOW %d %s  ', w, names{mod(w - 1, 4) + 1})]; %#ok<AGROW>
  end
  image = drawText(image, font, legend, [box(1), 8], 8, black);

  if nargin > 1
    zelganWriteImage(image, pngFile);
  end
end

function m = finiteMedian(values)
  m = NaN;
  values = values(isfinite(values));
  if ~isempty(values)
    m = median(values);
  end
end

function image = drawLines(image, x, y, colors)
  % lines from (x(1,k), y(1,k)) to (x(2,k), y(2,k)) in pixels, y up from
  % the bottom row, each in its row of colors (one row serves all)
  for k = 1:size(x, 2)
    n = ceil(max(abs(x(2, k) - x(1, k)), abs(y(2, k) - y(1, k)))) + 1;
    t = (0:n) / n;
    image = setPixels(image, x(1, k) + (x(2, k) - x(1, k)) * t, y(1, k) + (y(2, k) - y(1, k)) * t, ...
                      colors(min(k, size(colors, 1)), :));
  end
end

function image = drawDots(image, x, y, color)
  for dx = 0:1
    for dy = 0:1
      image = setPixels(image, x + dx, y + dy, color);
    end
  end
end

function image = drawText(image, font, text, origin, pixels, color)
  % the font's strokes, a character cell pixels wide and capitals as tall
  codes = double(upper(text));
  x = zeros(2, 0);
  y = zeros(2, 0);
  for k = 1:numel(codes)
    if codes(k) < numel(font.glyphs)
      s = font.strokes(:, font.glyphs{codes(k) + 1});
      x = [x, origin(1) + pixels * (k - 1 + s([1 3], :))]; %#ok<AGROW>
      y = [y, origin(2) + pixels * s([2 4], :)]; %#ok<AGROW>
    end
  end
  image = drawLines(image, x, y, color);
end

function image = setPixels(image, x, y, color)
  [height, width, ~] = size(image);
  row = height - round(y(:));
  column = round(x(:)) + 1;
  inside = row >= 1 & row <= height & column >= 1 & column <= width;
  index = row(inside) + height * (column(inside) - 1);
  for c = 1:3
    image(index + (c - 1) * height * width) = uint8(255 * color(c));
  end
end
