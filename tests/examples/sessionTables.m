function [t, f, events] = sessionTables(session)
% [t, f, events] = sessionTables(session): a runner session's trials.csv and
% frames.csv as columns by name, t('choice') and f('w1_swapTime'), and its
% event table.  A name the file lacks is an error, not an empty column.
  [trials, trialNames] = readCsvTable(session.files.trials);
  [frames, frameNames] = readCsvTable(session.files.frames);
  events = readCsvTable(session.files.events);
  t = @(name) column(trials, trialNames, name, session.files.trials);
  f = @(name) column(frames, frameNames, name, session.files.frames);
end

function values = column(table, names, name, file)
  at = strcmp(names, name);
  if ~any(at)
    error('test:column', '%s has no column %s', file, name);
  end
  values = table(:, at);
end
