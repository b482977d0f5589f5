function closeLogFiles(frameLog)
% closeLogFiles(frameLog): the log's open files closed without a check,
% after a failure that is being reported.
  for fid = openLogFiles(frameLog)
    fclose(fid);
  end
end
