function [summary, text, table] = zelganLogSummary(file)
%ZELGANLOGSUMMARY Frames, missed frames and frame intervals of a frame log, per window.
%
%   zelganLogSummary(file)              prints the summary
%   [summary, text, table] = zelganLogSummary(file)
%
%   file     char: a frame table written by zelganLogOpen and zelganLogFrame
%            (complete, or as far as a run that crashed or was killed wrote
%            it), or the log struct, whose file is read.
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
%   text     the summary as printed: a line saying how many rows were read
%            (and whether a last row cut short was left out), then one line
%            per window.  Figures that are unknown are said in words.
%   table    double F x C: the frame table's numbers, one row per frame, in
%            the columns of its header (see zelganLogOpen), labels last.
%
%   Every line is checked before anything is counted: the header must be a
%   frame table's, and every row must hold as many fields as the header,
%   each a number, with the frames numbered 1, 2, 3, ... A file that breaks
%   this is refused with an error naming the line and what is wrong; only a
%   last row without its line end, as a run that stopped while writing it
%   leaves it, is left out, and the text says so.  A header alone is a log
%   of 0 frames.
%
%   Example:
%     zelganLogSummary('build/demo/frames.csv')
%     %  build/demo/frames.csv: 480 rows read
%     %  window 1: 480 frames, 0 missed; interval median 16.67 ms, 99% 17.02 ms, max 17.40 ms (refresh 16.67 ms)
%
%   Errors: zelganLogSummary:file (no input, not a file name nor a log
%   struct, the file cannot be read, is empty, or its first line is not a
%   frame table's header), zelganLogSummary:row (a row is empty, has too
%   few or too many fields, a field that is not a number, or a frame number
%   out of sequence: the message names the line).
%
%   See also zelganLogOpen, zelganLogPlot.
  if nargin < 1
    error('zelganLogSummary:file', 'syntax: zelganLogSummary(file), file a frame table or a log struct');
  end
  if isstruct(file) && isscalar(file) && isfield(file, 'file')
    file = file.file;
  end
  if ~ischar(file) || isempty(file) || size(file, 1) ~= 1
    error('zelganLogSummary:file', 'file must be the name of a frame table or a log struct of zelganLogOpen');
  end
  [table, cut] = readFrameTable(file);
  windows = (size(table, 2) - 9) / 8;
  summary = struct('window', num2cell(1:windows), 'frames', 0, 'missedFrames', 0, ...
                   'refreshPeriod', NaN, 'medianInterval', NaN, 'p99Interval', NaN, ...
                   'maxInterval', NaN);
  text = sprintf('%s: %d rows read', file, size(table, 1));
  if isempty(table)
    text = [text, ': no frame was logged'];
  end
  if cut
    text = [text, '; its last row, cut short as a run that stopped while writing it leaves it, was left out'];
  end
  text = sprintf('%s\n', text);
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
    text = [text, windowLine(s)]; %#ok<AGROW>
  end
  if nargout == 0
    fprintf('%s', text);
    clear summary;
  end
end

function line = windowLine(s)
  intervals = 'intervals unknown: none logged';
  if ~isnan(s.medianInterval)
    intervals = sprintf('interval median %.2f ms, 99%% %.2f ms, max %.2f ms', ...
                        1e3 * s.medianInterval, 1e3 * s.p99Interval, 1e3 * s.maxInterval);
  end
  refresh = 'refresh rate unknown';
  if ~isnan(s.refreshPeriod)
    refresh = sprintf('refresh %.2f ms', 1e3 * s.refreshPeriod);
  end
  line = sprintf('window %d: %d frames, %d missed; %s (%s)\n', s.window, s.frames, s.missedFrames, ...
                 intervals, refresh);
end

function [table, cut] = readFrameTable(file)
  fid = fopen(file, 'r');
  if fid < 0
    error('zelganLogSummary:file', 'cannot read the frame table %s', file);
  end
  text = fread(fid, [1, Inf], '*char');
  fclose(fid);
  ends = find(text == sprintf('\n'));
  if isempty(text)
    error('zelganLogSummary:file', '%s is empty: not even the header of a frame table was written to it', file);
  end
  header = '';
  if ~isempty(ends)
    header = text(1:ends(1) - 1);
  end
  % a header is plain text: a file that is not (an image, say) is refused
  % before its bytes are taken for names
  if any(header < 32 | header > 126)
    header = '';
  end
  names = strsplit(header, ',');
  % a labelled log (zelganLogOpen's labels, up to 7) has its label columns last
  windows = floor((numel(names) - 9) / 8);
  if ~(windows >= 0) || ~isequal(names, logColumns(windows, names(10 + 8 * windows:end)))
    error('zelganLogSummary:file', ['%s is not a frame table of zelganLogOpen: line 1 is not its ' ...
          'header (frame,x,y,z,heading,stepX,stepY,collided,events, then 8 columns per window)'], file);
  end
  % every row the log writes ends with a newline: characters after the
  % last one are a row cut short by a run that stopped while writing it
  cut = ends(end) < numel(text);
  rows = numel(ends) - 1;
  checkRows(file, text(ends(1):ends(end)), names);
  % sscanf reads each number to the nearest double (textscan can be a bit
  % off), so the table holds the values written, to the last bit
  values = sscanf(strrep(text(ends(1) + 1:ends(end)), ',', ' '), '%f');
  if numel(values) ~= rows * numel(names)
    error('zelganLogSummary:row', '%s: its rows cannot be read as numbers', file);
  end
  table = reshape(values, numel(names), rows)';
  outOfSequence = find(table(:, 1) ~= (1:rows)', 1);
  if ~isempty(outOfSequence)
    error('zelganLogSummary:row', ['%s, line %d: frame %s where frame %d belongs (rows missing, ' ...
          'repeated or out of order)'], file, outOfSequence + 1, num2str(table(outOfSequence, 1)), ...
          outOfSequence);
  end
end

function checkRows(file, lines, names)
  % lines: the rows, each after the line end before it, the header's first
  lineEnd = sprintf('\n');
  ends = find(lines == lineEnd);
  rows = numel(ends) - 1;
  commas = find(lines == ',');
  % commas come in order, so when there are as many as the rows need and
  % each row's first and last lie within it, every row has its share
  perRow = numel(names) - 1;
  aligned = numel(commas) == rows * perRow;
  if aligned && rows > 0
    first = commas(1:perRow:end);
    last = commas(perRow:perRow:end);
    aligned = all(first > ends(1:end - 1)) && all(last < ends(2:end));
  end
  if ~aligned
    fields = histc(commas, ends) + 1;
    wrong = find(fields(1:rows) ~= numel(names), 1);
    if ends(wrong + 1) == ends(wrong) + 1
      error('zelganLogSummary:row', '%s, line %d is empty', file, wrong + 1);
    end
    error('zelganLogSummary:row', '%s, line %d has %d fields where the header has %d', ...
          file, wrong + 1, fields(wrong), numel(names));
  end
  % the first field that is not a number as fprintf writes one (NaN and
  % Inf among them): the line end or comma before it
  number = '(-?\d+(\.\d+)?([eE][-+]?\d+)?|-?Inf|NaN)';
  % bytes past ASCII (regexp takes only valid text) are in no number: shown
  % as ?
  lines(lines > 126) = '?';
  at = regexp(lines(1:end - 1), ['[,\n](?!' number '([,\n]|$))'], 'once');
  if isempty(at)
    return;
  end
  line = sum(lines(1:at) == lineEnd) + 1;
  field = sum(lines(ends(line - 1):at) == ',') + 1;
  value = regexp(lines(at + 1:end), '^[^,\n]*', 'match', 'once');
  if isempty(value)
    error('zelganLogSummary:row', '%s, line %d: field %d (%s) is empty', file, line, field, names{field});
  end
  value(value < 32) = '?';
  error('zelganLogSummary:row', '%s, line %d: field %d (%s) is "%s", not a number', ...
        file, line, field, names{field}, value);
end
