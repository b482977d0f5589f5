function [names, formats] = logColumns(windowCount, labels)
% [names, formats] = logColumns(windowCount, labels): the frame table's
% column names and the fprintf format of each, for a log of windowCount
% windows and the caller's label columns (a cell of names, after the
% windows'; none when absent); the writer and the readers of the table take
% its header from here.
  timingNames = {'frameNumber', 'swapTime', 'frameInterval', 'missedFrames', ...
                 'refreshPeriod', 'swapInterval', 'callTime', 'swapStartTime'};
  % times to the microsecond; counts as whole numbers
  timingFormats = {'%d', '%.6f', '%.6f', '%d', '%.6f', '%d', '%.6f', '%.6f'};
  % the pose to the last bit (17 digits give back the double written), so
  % that a frame can be drawn again as it was
  names = {'frame', 'x', 'y', 'z', 'heading', 'stepX', 'stepY', 'collided', 'events'};
  formats = {'%d', '%.17g', '%.17g', '%.17g', '%.17g', '%.6f', '%.6f', '%d', '%d'};
  for k = 1:windowCount
    names = [names, strcat(sprintf('w%d_', k), timingNames)]; %#ok<AGROW>
    formats = [formats, timingFormats]; %#ok<AGROW>
  end
  if nargin > 1
    names = [names, labels(:)'];
    formats = [formats, repmat({'%.15g'}, 1, numel(labels))];
  end
end
