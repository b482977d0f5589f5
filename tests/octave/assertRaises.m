function assertRaises(call, identifier, pattern)
% assertRaises(call, identifier, pattern): calling the function handle raises
% an error with exactly this identifier and a message matching the pattern.
  if nargin < 3, pattern = ''; end
  try
    call();
  catch err
    if ~strcmp(err.identifier, identifier)
      error('test:identifier', 'raised "%s" (%s), expected "%s"', err.identifier, err.message, identifier);
    end
    if isempty(regexp(err.message, pattern, 'once'))
      error('test:message', 'message "%s" does not match "%s"', err.message, pattern);
    end
    return;
  end
  error('test:noError', 'no error raised, expected "%s"', identifier);
end
