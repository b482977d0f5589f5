function files = sessionFolder(folder)
% files = sessionFolder(folder): the session's file names in its folder,
% made if missing; one holding a session is refused.
  names = {'frames', 'events', 'trials', 'json', 'plot', 'conditions', 'world'};
  files = cell2struct(fullfile(folder, {'frames.csv', 'events.csv', 'trials.csv', 'session.json', ...
                                        'intervals.png', 'conditions.csv', 'world.mat'}), names, 2);
  if ~exist(folder, 'dir') && ~mkdir(folder)
    error('zelganRunSession:output', 'cannot make the session folder %s', folder);
  end
  for name = names
    if exist(files.(name{1}), 'file')
      error('zelganRunSession:output', '%s holds a session already (%s): give a new folder', ...
            folder, files.(name{1}));
    end
  end
end
