function failLog(frameLog, identifier, file, problem)
% failLog(frameLog, identifier, file, problem): the log closed and the error
% raised that says which of its files failed, at which frame, and which
% rows are safe: those of the frames handed to the system before.
  closeLogFiles(frameLog);
  if strcmp(file, frameLog.file)
    what = 'the frame log';
  else
    what = 'the event log';
  end
  if frameLog.frame == 0
    error(identifier, 'writing the header of %s %s failed: %s (is its disk full?)', what, file, problem);
  end
  if frameLog.handedFrame == 0
    kept = 'no frame''s rows had been handed to the system yet';
  else
    kept = sprintf('the rows of frames 1 to %d were handed to the system before and are in the file', ...
                   frameLog.handedFrame);
  end
  error(identifier, 'frame %d: writing %s %s failed: %s (is its disk full?); %s; the log is closed', ...
        frameLog.frame, what, file, problem, kept);
end
