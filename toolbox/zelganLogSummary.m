function [summary, text, table] = zelganLogSummary(file)
%ZELGANLOGSUMMARY Frames, missed frames and frame intervals of a frame log, per window.
%
%   zelganLogSummary(file)              prints the summary
%   [summary, text, table] = zelganLogSummary(file)
%
%   file     char: a frame table written by zelganLogOpen and zelganLogFrame
%            (complete, or as far as a crashed run wrote it: a last row cut
%            short is left out), or the log struct, whose file is read.
%
%   summary  struct array, one element per window of the log, with fields
%              window          window number
%              frames          frames with a timing row
%              missedFrames    the frames the window missed (its last
%                              missedFrames value)
%              refreshPeriod   median refresh period in seconds (NaN unknown)
%              medianInterval  median frame interval in seconds
%              p99Interval     99th percentile of the intervals (the interval
%                              that 99% of them do not exceed: the
%                              ceil(0.99 n)-th smallest of n)
%              maxInterval     longest frame interval
%            Intervals are those of frames 2 onward (NaN for none).
%   text     the summary as printed, one line per window.
%   table    double F x C: the frame table's numbers, one row per frame, in
%            the columns of its header (see zelganLogOpen).
%
%   Example:
%     zelganLogSummary('build/demo/frames.csv')
%     %  window 1: 480 frames, 0 missed; interval median 16.67 ms, 99% 17.02 ms, max 17.40 ms (refresh 16.67 ms)
%
%   Errors: zelganLogSummary:file (the file cannot be read or is not a
%   frame table).
%
%   See also zelganLogOpen, zelganLogPlot.
  if isstruct(file)
    file = file.file;
  end
  table = readFrameTable(file);
  windows = (size(table, 2) - 9) / 8;
  summary = struct('window', num2cell(1:windows), 'frames', 0, 'missedFrames', 0, ...
                   'refreshPeriod', NaN, 'medianInterval', NaN, 'p99Interval', NaN, ...
                   'maxInterval', NaN);
  text = '';
  for w = 1:windows
    timing = table(:, 9 + 8 * (w - 1) + (1:8));
    intervals = sort(timing(isfinite(timing(:, 3)), 3));
    missed = timing(isfinite(timing(:, 4)), 4);
    periods = timing(isfinite(timing(:, 5)), 5);
    s = summary(w);
    s.frames = sum(isfinite(timing(:, 1)));
    if ~isempty(missed)
      s.missedFrames = missed(end);
    end
    if ~isempty(periods)
      s.refreshPeriod = median(periods);
    end
    if ~isempty(intervals)
      s.medianInterval = median(intervals);
      s.p99Interval = intervals(ceil(0.99 * numel(intervals)));
      s.maxInterval = intervals(end);
    end
    summary(w) = s;
    text = [text, sprintf(['window %d: %d frames, %d missed; interval median %.2f ms, ' ...
                           '99%% %.2f ms, max %.2f ms (refresh %.2f ms)\n'], ...
                          w, s.frames, s.missedFrames, 1e3 * s.medianInterval, ...
                          1e3 * s.p99Interval, 1e3 * s.maxInterval, 1e3 * s.refreshPeriod)]; %#ok<AGROW>
  end
  if nargout == 0
    fprintf('%s', text);
    clear summary;
  end
end

function table = readFrameTable(file)
  fid = fopen(file, 'r');
  if fid < 0
    error('zelganLogSummary:file', 'cannot read the frame table %s', file);
  end
  header = fgetl(fid);
  count = numel(strfind(header, ',')) + 1;
  if ~ischar(header) || ~strncmp(header, 'frame,', 6) || mod(count - 9, 8) ~= 0
    fclose(fid);
    error('zelganLogSummary:file', '%s is not a frame table of zelganLogOpen', file);
  end
  cells = textscan(fid, repmat('%f', 1, count), 'Delimiter', ',', 'CollectOutput', true);
  % a run that crashed may have left its last row cut short: every whole
  % row ends with a newline
  fseek(fid, -1, 'eof');
  cut = fread(fid, 1) ~= 10;
  fclose(fid);
  table = cells{1}(1:end - cut, :);
end
