function [summary, text, table] = zelganLogSummary(file, varargin)
%ZELGANLOGSUMMARY Frames, missed frames and frame intervals of a frame log, per window.
%
%   zelganLogSummary(file)              prints the summary
%   [summary, text, table] = zelganLogSummary(file)
%   [...] = zelganLogSummary(folder)
%   [...] = zelganLogSummary(file, name, value, ...)
%
%   file     char: a frame table written by zelganLogOpen and zelganLogFrame
%            (complete, or as far as a run that crashed or was killed wrote
%            it), or the log struct, whose file is read.
%   folder   a session folder of zelganRunSession: its frames.csv, split by
%            state (the states named as session.json names them) and with
%            the input-to-swap latency of its events.csv.
%   Options (name, value):
%     'states'  true: the frames' timing split by the frame table's state
%               column (a label of zelganLogOpen named state), a line per
%               window and state.
%     'events'  an event table of zelganLogOpen: the input-to-swap latency
%               of its key, button and ball-motion (kind 15) events, a line
%               per window.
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
%            With states (a session folder, or 'states' true), also
%              states          struct array, one element per state number
%                              in the table, ascending: state, name (from
%                              session.json, else ''), frames,
%                              medianInterval, p99Interval, maxInterval
%                              (of the state's frames: a frame's interval
%                              ends at its swap, so it counts in the state
%                              it drew) and lateFrames (frames whose
%                              missedFrames grew: shown a refresh or more
%                              late; NaN when the refresh period is
%                              unknown).  Blank inter-trial states thus
%                              stand apart from the running ones; frames
%                              without a state are in none.
%            With events (a session folder, or 'events'), also
%              inputEvents     the key and button events (presses and
%                              releases of every window) followed by a
%                              frame drawn after them
%              medianLatency, p99Latency   of the time from each such
%                              event to this window's swap of the first
%                              frame drawn after it: the first frame whose
%                              drawing (its earliest callTime over the
%                              windows) began at or after the event's time.
%                              Events after the last frame's start are
%                              left out.  NaN for none.
%   text     the summary as printed: a line saying how many rows were read
%            (and whether a last row cut short was left out), then one line
%            per window, each followed by the window's state lines and its
%            latency line where asked.  Figures that are unknown are said in
%            words.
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
%     zelganLogSummary('track1')          % a session folder
%     %  track1/frames.csv: 1450 rows read
%     %  window 1: 1450 frames, 2 missed; interval median 16.67 ms, 99% 17.10 ms, max 33.40 ms (refresh 16.67 ms)
%     %  window 1, state 1 (run): 1210 frames, 2 late; interval median 16.67 ms, 99% 17.20 ms, max 33.40 ms
%     %  window 1, state 2 (interval): 240 frames, 0 late; interval median 16.67 ms, 99% 16.90 ms, max 16.95 ms
%     %  window 1: input to swap over 36 key and button events: median 25.10 ms, 99% 33.20 ms
%
%   Every line of the event table is checked as the frame table's are.
%
%   Errors: zelganLogSummary:file (no input, not a file name nor a log
%   struct, the file cannot be read, is empty, or its first line is not a
%   frame table's header; the same for the event table),
%   zelganLogSummary:row (a row is empty, has too few or too many fields, a
%   field that is not a number, or a frame number out of sequence: the
%   message names the line), zelganLogSummary:arguments (options not in
%   name, value pairs, an unknown option), zelganLogSummary:class and
%   zelganLogSummary:shape (an option's value of the wrong kind or size),
%   zelganLogSummary:value (states neither true nor false, or asked of a
%   table without a state column).
%
%   See also zelganLogOpen, zelganLogPlot.
  if nargin < 1
    error('zelganLogSummary:file', 'syntax: zelganLogSummary(file), file a frame table or a log struct');
  end
  [file, options] = summaryInputs(file, varargin);
  [table, cut, names] = readFrameTable(file);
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
  if options.states
    stateColumn = find(strcmp(names, 'state'));
    if isempty(stateColumn) || stateColumn <= 9 + 8 * floor(windows)
      error('zelganLogSummary:value', '%s has no state column to split the frames by', file);
    end
    [summary.states] = deal([]);
  end
  if ~isempty(options.events)
    eventColumns = {'frame', 'window', 'kind', 'code', 'action', 'modifiers', 'time'};
    events = readTable(options.events, 'event table', @(names) eventColumns, strjoin(eventColumns, ','));
    % the events of the subject's devices: keys, buttons and the ball's
    % motion (its first report in a frame); the encoder's rows carry the
    % newest report's time and would make the latency look shorter
    inputKinds = [1 2 15];
    inputTimes = events(ismember(events(:, 3), inputKinds), 7);
    % a frame is drawn from the moment its first window's drawing began
    callTimes = table(:, 9 + 8 * (0:floor(windows) - 1) + 7);
    frameStarts = min(callTimes, [], 2);
    [summary.inputEvents] = deal(0);
    [summary.medianLatency] = deal(NaN);
    [summary.p99Latency] = deal(NaN);
  end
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
    [s.medianInterval, s.p99Interval, s.maxInterval] = figures(intervals);
    text = [text, windowLine(s)]; %#ok<AGROW>
    if options.states
      s.states = stateFigures(timing, table(:, stateColumn), options.stateNames);
      text = [text, stateLines(w, s.states)]; %#ok<AGROW>
    end
    if ~isempty(options.events)
      latencies = inputToSwap(inputTimes, frameStarts, timing(:, 2));
      s.inputEvents = numel(latencies);
      [s.medianLatency, s.p99Latency] = figures(latencies);
      text = [text, latencyLine(s)]; %#ok<AGROW>
    end
    summary(w) = s;
  end
  if nargout == 0
    fprintf('%s', text);
    clear summary;
  end
end

function [file, options] = summaryInputs(file, pairs)
  % a session folder stands for its frames.csv, split by state and with
  % its events.csv
  options = struct('states', false, 'events', '', 'stateNames', {{}});
  if isstruct(file) && isscalar(file) && isfield(file, 'file')
    file = file.file;
  end
  if ~ischar(file) || isempty(file) || size(file, 1) ~= 1
    error('zelganLogSummary:file', 'file must be the name of a frame table or a log struct of zelganLogOpen');
  end
  if exist(file, 'dir')
    folder = file;
    file = fullfile(folder, 'frames.csv');
    options.states = true;
    options.events = fullfile(folder, 'events.csv');
    options.stateNames = sessionStateNames(fullfile(folder, 'session.json'));
  end
  stateNames = options.stateNames;
  options = zelganOptions('zelganLogSummary', pairs, {
    'states', options.states, 'number', 1, @(v) v == 0 || v == 1, 'true or false'
    'events', options.events, 'text', [], [], 'the name of an event table of zelganLogOpen'});
  options.states = logical(options.states);
  options.stateNames = stateNames;
end

function names = sessionStateNames(file)
  % the states' names in session.json, where it names them; the figures
  % stand without them
  names = {};
  try
    about = jsondecode(fileread(file));
    names = about.states;
  catch
  end
  if ischar(names)
    names = {names};
  end
  if ~iscellstr(names)
    names = {};
  end
end

function [middle, p99, longest] = figures(values)
  % median, 99th percentile (the ceil(0.99 n)-th smallest) and maximum;
  % NaN for none
  [middle, p99, longest] = deal(NaN);
  values = sort(values(:));
  if ~isempty(values)
    middle = median(values);
    p99 = values(ceil(0.99 * numel(values)));
    longest = values(end);
  end
end

function states = stateFigures(timing, stateOf, names)
  % a frame's interval counts in the state it drew; it was late when its
  % window's missed frames grew with it
  numbers = unique(stateOf(isfinite(stateOf)))';
  states = struct('state', num2cell(numbers), 'name', '', 'frames', 0, 'medianInterval', NaN, ...
                  'p99Interval', NaN, 'maxInterval', NaN, 'lateFrames', NaN);
  late = [false; diff(timing(:, 4)) > 0];
  known = isfinite(timing(:, 5)) & isfinite([NaN; timing(1:end - 1, 4)]) & isfinite(timing(:, 4));
  for k = 1:numel(numbers)
    in = stateOf == numbers(k);
    if numbers(k) >= 1 && numbers(k) <= numel(names) && numbers(k) == round(numbers(k))
      states(k).name = names{numbers(k)};
    end
    states(k).frames = sum(in & isfinite(timing(:, 1)));
    [states(k).medianInterval, states(k).p99Interval, states(k).maxInterval] = ...
        figures(timing(in & isfinite(timing(:, 3)), 3));
    if any(in & known)
      states(k).lateFrames = sum(in & known & late);
    end
  end
end

function latencies = inputToSwap(times, frameStarts, swapTimes)
  % each event to the swap of the first frame whose drawing began at or
  % after it; events after the last frame's start have none
  drawn = isfinite(frameStarts);
  starts = frameStarts(drawn);
  swaps = swapTimes(drawn);
  % the frames in order: a start earlier than one before it (no clock
  % does that) could not hide a later frame
  starts = cummax(starts);
  % merged in order, an event before a start it ties with: the starts
  % before an event are those earlier than it
  [~, order] = sort([times(:); starts]);
  startsBefore = cumsum(order > numel(times));
  first = zeros(size(times(:)));
  first(order(order <= numel(times))) = startsBefore(order <= numel(times)) + 1;
  after = first <= numel(starts);
  latencies = swaps(first(after)) - times(after);
  latencies = latencies(isfinite(latencies));
end

function lines = stateLines(w, states)
  lines = '';
  for k = 1:numel(states)
    t = states(k);
    name = '';
    if ~isempty(t.name)
      name = sprintf(' (%s)', t.name);
    end
    late = 'late unknown (refresh rate unknown)';
    if ~isnan(t.lateFrames)
      late = sprintf('%d late', t.lateFrames);
    end
    lines = [lines, sprintf('window %d, state %g%s: %d frames, %s; %s\n', w, t.state, name, t.frames, late, ...
                            intervalText(t))]; %#ok<AGROW>
  end
end

function line = latencyLine(s)
  if s.inputEvents == 0
    line = sprintf('window %d: input to swap unknown: no key, button or ball event with a frame drawn after it\n', s.window);
  else
    line = sprintf('window %d: input to swap over %d key and button events: median %.2f ms, 99%% %.2f ms\n', ...
                   s.window, s.inputEvents, 1e3 * s.medianLatency, 1e3 * s.p99Latency);
  end
end

function text = intervalText(s)
  text = 'intervals unknown: none logged';
  if ~isnan(s.medianInterval)
    text = sprintf('interval median %.2f ms, 99%% %.2f ms, max %.2f ms', ...
                   1e3 * s.medianInterval, 1e3 * s.p99Interval, 1e3 * s.maxInterval);
  end
end

function line = windowLine(s)
  intervals = intervalText(s);
  refresh = 'refresh rate unknown';
  if ~isnan(s.refreshPeriod)
    refresh = sprintf('refresh %.2f ms', 1e3 * s.refreshPeriod);
  end
  line = sprintf('window %d: %d frames, %d missed; %s (%s)\n', s.window, s.frames, s.missedFrames, ...
                 intervals, refresh);
end

function [table, cut, names] = readFrameTable(file)
  % a labelled log (zelganLogOpen's labels, up to 7) has its label columns last
  columns = @(names) logColumns(floor((numel(names) - 9) / 8), names(10 + 8 * floor((numel(names) - 9) / 8):end));
  [table, cut, names] = readTable(file, 'frame table', columns, ...
                                  'frame,x,y,z,heading,stepX,stepY,collided,events, then 8 columns per window');
  rows = size(table, 1);
  outOfSequence = find(table(:, 1) ~= (1:rows)', 1);
  if ~isempty(outOfSequence)
    error('zelganLogSummary:row', ['%s, line %d: frame %s where frame %d belongs (rows missing, ' ...
          'repeated or out of order)'], file, outOfSequence + 1, num2str(table(outOfSequence, 1)), ...
          outOfSequence);
  end
end

function [table, cut, names] = readTable(file, what, columns, description)
  % a table of zelganLogOpen (what: its name in messages) whose header's
  % names are columns(names), each line checked
  article = 'a';
  if what(1) == 'e'
    article = 'an';
  end
  fid = fopen(file, 'r');
  if fid < 0
    error('zelganLogSummary:file', 'cannot read the %s %s', what, file);
  end
  text = fread(fid, [1, Inf], '*char');
  fclose(fid);
  ends = find(text == sprintf('\n'));
  if isempty(text)
    error('zelganLogSummary:file', '%s is empty: not even the header of %s %s was written to it', file, ...
          article, what);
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
  if ~isequal(names, columns(names))
    error('zelganLogSummary:file', '%s is not %s %s of zelganLogOpen: line 1 is not its header (%s)', ...
          file, article, what, description);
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
