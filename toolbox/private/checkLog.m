function checkLog(who, frameLog)
% checkLog(who, frameLog): raises who:value naming the first field that
% keeps frameLog from being a log struct of zelganLogOpen (or of a
% zelganLogFrame since): a field missing, or of the wrong class, size or
% value.  Each field's class and size are looked at before its value, so
% that a range of 1e12 values is refused without being made.
  if ~isstruct(frameLog) || ~isscalar(frameLog)
    fail(who, 'frameLog must be one log struct of zelganLogOpen, not %s', class(frameLog));
  end
  texts = {'file', 'eventFile', 'rowFormat', 'eventFormat'};
  counts = {'windowCount', 'frame', 'handedFrame', 'fid', 'eventFid', 'bytes', 'eventBytes'};
  fields = [texts, counts, {'flushSeconds', 'flushTimer', 'labels'}];
  for k = 1:numel(fields)
    if ~isfield(frameLog, fields{k})
      fail(who, 'frameLog has no field %s: it is not a log struct of zelganLogOpen', fields{k});
    end
  end
  for k = 1:numel(texts)
    value = frameLog.(texts{k});
    if ~ischar(value) || isempty(value) || size(value, 1) ~= 1
      fail(who, 'frameLog.%s must be one line of text, as zelganLogOpen made it', texts{k});
    end
  end
  for k = 1:numel(counts)
    if ~isCount(frameLog.(counts{k}))
      fail(who, 'frameLog.%s must be a whole number >= 0, as zelganLogOpen and zelganLogFrame keep it', ...
           counts{k});
    end
  end
  % file ids are int in the system's files
  if frameLog.fid >= 2^31 || frameLog.eventFid >= 2^31
    fail(who, 'frameLog.fid and frameLog.eventFid must be file ids of fopen');
  end
  if ~isRealScalar(frameLog.flushSeconds) || ~(frameLog.flushSeconds >= 0)
    fail(who, 'frameLog.flushSeconds must be a number >= 0');
  end
  % what tic gives
  if ~isa(frameLog.flushTimer, 'uint64') || ~isscalar(frameLog.flushTimer)
    fail(who, 'frameLog.flushTimer must be a timer of tic');
  end
  labels = frameLog.labels;
  if ~iscellstr(labels) || numel(labels) > 7
    fail(who, 'frameLog.labels must be a cell of up to 7 column names');
  end
  % one format for each column of the frame table
  if sum(frameLog.rowFormat == '%') ~= 9 + 8 * frameLog.windowCount + numel(labels)
    fail(who, 'frameLog.rowFormat does not fit its windowCount and labels');
  end
end

function yes = isRealScalar(value)
  yes = (isnumeric(value) || islogical(value)) && isreal(value) && isscalar(value);
end

function yes = isCount(value)
  yes = isRealScalar(value) && value >= 0 && value == round(value) && value < Inf;
end

function fail(who, varargin)
  error([who ':value'], varargin{:});
end
