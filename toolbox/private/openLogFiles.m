function [fids, files] = openLogFiles(frameLog)
% [fids, files] = openLogFiles(frameLog): the ids and names of the log's
% files that are open.  They are found by name: zelganLogFrame opens the
% files again every flushSeconds, so the ids in an early copy of frameLog
% may be stale.
  fids = zeros(1, 0);
  files = cell(1, 0);
  for fid = reshape(fopen('all'), 1, [])
    name = fopen(fid);
    if any(strcmp(name, {frameLog.file, frameLog.eventFile}))
      fids(end + 1) = fid; %#ok<AGROW>
      files{end + 1} = name; %#ok<AGROW>
    end
  end
end
