function file = writeSessionRig(folder, rig)
% file = writeSessionRig(folder, rig): the session's rig saved in its
% folder as rig.json (zelganSaveRig), '' without a rig.  A rig.json there
% already is refused (zelganRunSession:output), a save that fails is
% zelganRunSession:write.
  file = '';
  if isempty(rig)
    return;
  end
  file = fullfile(folder, 'rig.json');
  if exist(file, 'file')
    error('zelganRunSession:output', '%s holds a rig.json already: give a new folder', folder);
  end
  try
    zelganSaveRig(file, rig);
  catch err
    error('zelganRunSession:write', 'the session''s copy of the rig: %s', err.message);
  end
end
