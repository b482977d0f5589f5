function session = runExample(name, task, script, screens, arguments)
%RUNEXAMPLE An example's task on zelganRunSession, with the examples' options.
%   session = runExample(name, task, script, screens, arguments) runs the
%   task with the example's name, value pairs in the cell arguments:
%   'steer' 'keys' (default) walks with the keys of the windows, 'script'
%   with script, the example's keys held as a function of the trial; the
%   other pairs go to zelganRunSession, after screens unless a 'rig' gives
%   the screens by its windows' roles.
%   Errors: <name>:steer (a steer other than 'keys' or 'script'), and those
%   of zelganRunSession.
  at = 2 * find(strcmp(arguments(1:2:end - 1), 'steer'));
  steer = [{'keys'}, arguments(at)];
  arguments([at - 1, at]) = [];
  inputs = struct('keys', 'devices', 'script', script);
  if ~(ischar(steer{end}) && isfield(inputs, steer{end}))
    error([name ':steer'], 'steer must be ''keys'' or ''script''');
  end
  if ~any(strcmp(arguments(1:2:end - 1), 'rig'))
    arguments = [{'screens', screens}, arguments];
  end
  session = zelganRunSession(task, 'input', inputs.(steer{end}), arguments{:});
end
