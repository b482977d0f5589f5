function [calls, cxxflags] = zelganBuild(outputDir, platform)
%ZELGANBUILD Build every Zelgan module with mex, in MATLAB or GNU Octave.
%
%   zelganBuild            builds into build/mex under the Zelgan folder
%   zelganBuild(outputDir) builds into outputDir
%   [calls, cxxflags] = zelganBuild(outputDir, platform)
%                          builds nothing: returns the mex calls a build on
%                          platform would make, to check a build for a
%                          system other than this one
%
%   Every <name>.cpp of a module folder that has a help file <name>.m beside
%   it is a module, built with its own further sources <name>_*.cpp and
%   every shared source <x>.cpp whose header <x>.h it includes (directly or
%   through the headers and sources it brings), together with
%   host/zelganArgs.cpp and host/zelganThreads.cpp; CMake follows the same
%   rule (cmake/moduleSources.cmake).  A module's usage, which its errors
%   quote, is made from the call forms of its help file into the header
%   moduleUsage.h (cmake/callForm.cmake).  The help files are copied beside
%   the built modules, so that "help <name>" works.  Add outputDir to the
%   path to use the modules.
%
%   The pointing devices' module links XInput2 on Linux (libxi-dev).
%   The renderer and the monitor query link GLFW 3 and the system OpenGL;
%   set ZELGAN_GLFW_INCLUDE and ZELGAN_GLFW_LIB where GLFW is not installed
%   system-wide (Windows, macOS).
%
%   macOS (docs/macos.md): GLFW is linked as its dynamic library
%   (libglfw.3.dylib, or libglfw.dylib) from ZELGAN_GLFW_LIB, else from
%   Homebrew's folder for the architecture (/opt/homebrew/lib for arm64,
%   /usr/local/lib for x86_64), and the modules find it there again when
%   they load (an rpath): every module shares the one library and its
%   windows.  Its architectures, as lipo (or else file) reads them, must
%   include the host's: arm64 for mexmaca64 and Octave on Apple silicon,
%   x86_64 for mexmaci64.
%
%   platform   struct with fields host ('MATLAB' or 'Octave'), system
%              ('linux', 'mac' or 'windows'), architecture ('x86_64',
%              'arm64', ...; '' when unknown, which skips the check of
%              GLFW's) and mingw (true where MATLAB compiles with MinGW)
%   calls      struct array, one element per module: its name, folder,
%              args (the inputs of its mex call) and usageHeader (the text
%              of its moduleUsage.h)
%   cxxflags   what Octave's build appends to mkoctfile's CXXFLAGS ('' in
%              MATLAB, where the flags are among the args)
%
%   Errors: zelganBuild:platform (platform is not such a struct),
%   zelganBuild:source (a .cpp of a module folder belongs to no module),
%   zelganBuild:help (a help file's call forms are neither one call with
%   more and more inputs nor commands 0, 1, ... in order),
%   zelganBuild:write (a module's usage header cannot be written in
%   outputDir), zelganBuild:glfw (macOS: no GLFW dynamic library in the folder named
%   above), zelganBuild:architecture (macOS: the GLFW library is built for
%   other architectures than the host's).
%
%   Example
%     zelganBuild(fullfile(tempdir, 'zelgan'));
%     addpath(fullfile(tempdir, 'zelgan'));
%     mapPlanar([1; 2; -4])

  root = fileparts(mfilename('fullpath'));
  if nargin < 1
    outputDir = fullfile(root, 'build', 'mex');
  end
  if nargin < 2
    [calls, cxxflags] = buildPlan(root, outputDir, thisPlatform());
    runPlan(outputDir, calls, cxxflags);
    if nargout == 0
      clear calls cxxflags;  % nothing for ans to show
    end
  else
    checkPlatform(platform);
    [calls, cxxflags] = buildPlan(root, outputDir, platform);
  end
end

function [calls, cxxflags] = buildPlan(root, outputDir, platform)
  % the module folders, the one list of them (the CMake build reads it here)
  folders = {'view', 'triangles', 'motion', 'display', 'text', 'util', 'devices'};
  hostDir = fullfile(root, 'host');
  common = {['-I' hostDir], fullfile(hostDir, 'zelganArgs.cpp'), ...
            fullfile(hostDir, 'zelganThreads.cpp')};
  if strcmp(platform.system, 'linux')
    common{end + 1} = '-lpthread';  % the modules split large loops across threads
  end
  [flags, cxxflags] = compilerFlags(hostDir, platform);

  calls = struct('name', {}, 'folder', {}, 'args', {}, 'usageHeader', {});
  for f = 1:numel(folders)
    folder = fullfile(root, folders{f});
    [modules, sources] = folderSources(folder);
    libs = {};
    if strcmp(folders{f}, 'display')
      libs = displayLibraries(platform);
    end
    for m = 1:numel(modules)
      name = modules{m};
      args = [flags, common, {['-I' folder], ['-I' usageFolder(outputDir, name)]}, sources{m}, ...
              libs, moduleLibraries(name, platform), outputArgs(outputDir, name, platform)];
      header = usageHeader(fullfile(folder, [name '.m']));
      calls(end + 1) = struct('name', name, 'folder', folder, 'args', {args}, 'usageHeader', header); %#ok<AGROW>
    end
  end
end

function folder = usageFolder(outputDir, name)
  % where the build writes the module's moduleUsage.h, removed after the build
  folder = fullfile(outputDir, 'callForms', name);
end

function runPlan(outputDir, calls, cxxflags)
  if ~exist(outputDir, 'dir')
    mkdir(outputDir);
  end
  if isOctave()
    setenv('CXXFLAGS', [strtrim(mkoctfile('-p', 'CXXFLAGS')) cxxflags]);
  end
  for k = 1:numel(calls)
    name = calls(k).name;
    fprintf('mex %s\n', name);
    writeUsageHeader(usageFolder(outputDir, name), calls(k).usageHeader);
    mex(calls(k).args{:});
    copyfile(fullfile(calls(k).folder, [name '.m']), fullfile(outputDir, [name '.m']));
  end
  [removed, message] = rmdir(fullfile(outputDir, 'callForms'), 's');
  if ~removed
    warning('zelganBuild:cleanup', 'cannot remove the usage headers in %s: %s', outputDir, message);
  end
end

function writeUsageHeader(folder, text)
  if ~exist(folder, 'dir')
    mkdir(folder);
  end
  file = fullfile(folder, 'moduleUsage.h');
  f = fopen(file, 'w');
  if f < 0
    error('zelganBuild:write', 'cannot write %s', file);
  end
  written = fwrite(f, text, 'char');
  if fclose(f) ~= 0 || written ~= numel(text)
    error('zelganBuild:write', 'cannot write %s', file);
  end
end

function libs = moduleLibraries(name, platform)
  % The pointing devices' module reads XInput2 under the X server (Linux,
  % with libxi-dev; without its headers it is built to say it cannot) and
  % Raw Input on Windows (user32).
  libs = {};
  if ~strcmp(name, 'zelganPointers')
    return;
  end
  switch platform.system
    case 'linux'
      if exist('/usr/include/X11/extensions/XInput2.h', 'file')
        libs = {'-DZELGAN_POINTERS_X11', '-lXi', '-lX11'};
      else
        fprintf('  no XInput2 headers (libxi-dev): zelganPointers will refuse every call\n');
      end
    case 'windows'
      libs = {'-luser32'};
  end
end

function [modules, sources] = folderSources(folder)
  % Modules are the sources with a help file of the same name; sources{m}
  % lists the sources of module m, by the rule of cmake/moduleSources.cmake.
  folder = canonicalPath(folder);
  files = dir(fullfile(folder, '*.cpp'));
  stems = sort(cellfun(@(file) file(1:end - 4), {files.name}, 'UniformOutput', false));
  isModule = cellfun(@(stem) exist(fullfile(folder, [stem '.m']), 'file') ~= 0, stems);
  modules = stems(isModule);
  sources = cell(1, numel(modules));
  used = {};
  for m = 1:numel(modules)
    sources{m} = moduleSources(folder, modules{m});
    used = [used, sources{m}]; %#ok<AGROW>
  end
  for k = 1:numel(stems)
    if ~any(strcmp(used, fullfile(folder, [stems{k} '.cpp'])))
      [~, folderName] = fileparts(folder);
      error('zelganBuild:source', ['%s/%s.cpp belongs to no module: name it after its module ' ...
            '(<module>_*.cpp), or include its header %s.h from the modules it serves'], ...
            folderName, stems{k}, stems{k});
    end
  end
end

function sources = moduleSources(folder, name)
  % The module's own sources, then every shared source <x>.cpp whose header
  % <x>.h its sources, or the headers and shared sources they bring, include
  % by a path relative to the including file; each in the order of its path.
  files = dir(fullfile(folder, [name '_*.cpp']));
  own = sort(cellfun(@(file) fullfile(folder, file), {files.name}, 'UniformOutput', false));
  own = own(cellfun(@(file) ~exist([file(1:end - 4) '.m'], 'file'), own));  % else a module itself
  pending = [{fullfile(folder, [name '.cpp'])}, own];
  seen = pending;
  shared = {};
  while ~isempty(pending)
    file = pending{1};
    pending(1) = [];
    included = regexp(fileread(file), '^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', 'tokens', 'lineanchors');
    for k = 1:numel(included)
      header = canonicalPath(fullfile(fileparts(file), included{k}{1}));
      if any(strcmp(seen, header)) || ~exist(header, 'file')
        continue;  % a header of the host or the system, or one read already
      end
      seen{end + 1} = header; %#ok<AGROW>
      pending{end + 1} = header; %#ok<AGROW>
      stem = regexprep(header, '\.[^./\\]*$', '');
      source = [stem '.cpp'];
      if exist(source, 'file') && ~exist([stem '.m'], 'file') && ~any(strcmp(seen, source))
        seen{end + 1} = source; %#ok<AGROW>
        pending{end + 1} = source; %#ok<AGROW>
        shared{end + 1} = source; %#ok<AGROW>
      end
    end
  end
  sources = [{fullfile(folder, [name '.cpp'])}, own, sort(shared)];
end

function path = canonicalPath(path)
  % the path without its . and .. steps, so that one file has one name
  parts = strsplit(strrep(path, '\', '/'), '/');
  kept = {};
  for k = 1:numel(parts)
    if strcmp(parts{k}, '..') && ~isempty(kept) && ~any(strcmp(kept{end}, {'', '..'}))
      kept(end) = [];
    elseif ~strcmp(parts{k}, '.') && ~(isempty(parts{k}) && k > 1)
      kept{end + 1} = parts{k}; %#ok<AGROW>
    end
  end
  path = strjoin(kept, filesep);
end

function text = usageHeader(helpFile)
  % The text of the module's moduleUsage.h, as cmake/callForm.cmake writes
  % it: kUsage, the call forms merged, or for a module of commands
  % kCallForms, the form of command k at k.
  [~, name, extension] = fileparts(helpFile);
  helpName = [name extension];
  forms = callForms(helpFile, name);
  usage = callForm(forms, name);
  if ~isempty(usage)
    text = sprintf(['/* Made from %s: the call form its errors quote. */\n' ...
                    'static const char *const kUsage = "%s";\n'], helpName, usage);
    return;
  end
  text = sprintf(['/* Made from %s: the call form of each command, which its errors quote. */\n' ...
                  'static const char *const kCallForms[] = {\n'], helpName);
  for k = 1:numel(forms)
    if isempty(regexp(forms{k}, [name '\(' sprintf('%d', k - 1) '[,)]'], 'once'))
      error('zelganBuild:help', '%s: call form %d is not command %d but %s', helpFile, k - 1, k - 1, ...
            forms{k});
    end
    text = [text sprintf('    "%s",\n', forms{k})]; %#ok<AGROW>
  end
  text = [text sprintf('};\n')];
end

function forms = callForms(helpFile, name)
  % The help's call forms, the first block after its title line, each on
  % one line, spaces as in "y = f(a, b)"; a form goes on over the lines
  % after it (a trailing "..." dropped) up to its first ")".
  text = strrep(fileread(helpFile), char(13), '');
  block = regexp(text, '^%[^\n]*\n%[ \t]*\n((%[ \t]*[^ \t\n][^\n]*\n)+)', 'tokens', 'once');
  forms = {};
  if isempty(block)
    return;
  end
  block = regexprep(block{1}, '(^|\n)%', '$1');
  block = regexprep(block, '\.\.\.[ \t]*\n', '\n');
  forms = regexp(block, ['(\[[^\]]*\][ \t\n]*=[ \t\n]*|\w+[ \t\n]*=[ \t\n]*)?' name '\([^)]*\)'], 'match');
  forms = regexprep(regexprep(forms, '[ \t\n]+', ' '), '([(\[]) | ([)\]])', '$1$2');
end

function usage = callForm(forms, name)
  % The usage the module's errors quote: the first form with each form's
  % further inputs in nested brackets, y = f(a [, b [, c]]); '' where the
  % forms are not one call with more and more inputs (commands).
  usage = '';
  closing = '';
  previous = {};
  for k = 1:numel(forms)
    at = strfind(forms{k}, [name '(']);
    outputs = forms{k}(1:at(1) - 1);
    inputs = strtrim(strsplit(forms{k}(at(1) + numel(name) + 1:end - 1), ','));
    if isempty(inputs{1}) && numel(inputs) == 1
      inputs = {};
    end
    if ~isempty(inputs) && strcmp(inputs{1}, '...')
      % "(..., input, more)": the inputs before, up to that one
      at = find(strcmp(previous, inputs{2}), 1);
      if isempty(at)
        usage = '';
        return;
      end
      inputs = [previous(1:at - 1), inputs(2:end)];
    end
    if k == 1
      usage = [outputs name '(' strjoin(inputs, ', ')];
    elseif numel(inputs) < numel(previous) || ~isequal(inputs(1:numel(previous)), previous)
      usage = '';
      return;
    elseif numel(inputs) > numel(previous)
      opening = ' [, ';
      if isempty(previous)
        opening = ' [';
      end
      usage = [usage opening strjoin(inputs(numel(previous) + 1:end), ', ')]; %#ok<AGROW>
      closing = [closing ']']; %#ok<AGROW>
    end
    previous = inputs;
  end
  if ~isempty(usage)
    usage = [usage closing ')'];
  end
end

function [flags, cxxflags] = compilerFlags(hostDir, platform)
  % Results are compared bit for bit: no fused multiply-add, no fast-math.
  % Only mexFunction is exported (MATLAB's own mex exports it alone; Apple's
  % linker takes an export list where GNU's takes a version script).  MinGW
  % formats messages with its own C99 printf (%zu, %lld), and links its C++
  % library into each module.
  gnu = ' -std=c++17 -ffp-contract=off -fno-fast-math';
  mingw = ' -D__USE_MINGW_ANSI_STDIO=1';
  cxxflags = '';
  windows = strcmp(platform.system, 'windows');
  if strcmp(platform.host, 'Octave')
    cxxflags = gnu;
    flags = {};
    switch platform.system
      case 'windows'
        cxxflags = [cxxflags mingw];
      case 'mac'
        flags = {'-Wl,-exported_symbol,_mexFunction'};
      otherwise
        flags = {['-Wl,--version-script=' fullfile(hostDir, 'exports.map')]};
    end
  elseif windows && platform.mingw
    flags = {'-compatibleArrayDims', ['CXXFLAGS=$CXXFLAGS' gnu mingw], ...
             'LDFLAGS=$LDFLAGS -static-libgcc -static-libstdc++'};
  elseif windows
    flags = {'-compatibleArrayDims', 'COMPFLAGS=$COMPFLAGS /fp:precise /std:c++17'};
  else
    flags = {'-compatibleArrayDims', ['CXXFLAGS=$CXXFLAGS' gnu]};
  end
end

function libs = displayLibraries(platform)
  libs = {};
  glfwInclude = getenv('ZELGAN_GLFW_INCLUDE');
  glfwLib = getenv('ZELGAN_GLFW_LIB');
  if ~isempty(glfwInclude), libs{end + 1} = ['-I' glfwInclude]; end
  switch platform.system
    case 'mac'
      % Apple's OpenGL headers warn at every use unless told it is meant
      libs = [libs, {'-DGL_SILENCE_DEPRECATION'}, macLibraries(glfwLib, platform)];
      return;
    case 'windows'
      named = {'-lglfw3', '-lopengl32', '-lgdi32', '-luser32', '-lshell32'};
    otherwise
      named = {'-lglfw', '-lGL'};
  end
  if ~isempty(glfwLib), libs{end + 1} = ['-L' glfwLib]; end
  libs = [libs, named];
end

function libs = macLibraries(folder, platform)
  % GLFW's dynamic library, which every module loads from the folder it was
  % linked from: a static GLFW would give each module a copy of its own,
  % whose windows the others cannot see.
  if isempty(folder)
    if strcmp(platform.architecture, 'x86_64')
      folder = '/usr/local/lib';
    else
      folder = '/opt/homebrew/lib';
    end
  end
  names = {'libglfw.3.dylib', 'libglfw.dylib'};
  found = cellfun(@(name) exist(fullfile(folder, name), 'file') ~= 0, names);
  if ~any(found)
    error('zelganBuild:glfw', ['no GLFW dynamic library (%s) in %s: set ZELGAN_GLFW_LIB to the folder ' ...
          'of GLFW''s libglfw.3.dylib for %s'], strjoin(names, ' or '), folder, ...
          architectureName(platform.architecture));
  end
  library = names{find(found, 1)};
  checkArchitecture(fullfile(folder, library), platform.architecture);
  % -lglfw.3 names libglfw.3.dylib to the linker
  link = {['-L' folder], ['-l' regexprep(library, '^lib(.*)\.dylib$', '$1')]};
  % the renderer sets its windows' level through Cocoa's runtime (objc) and CoreGraphics
  if strcmp(platform.host, 'Octave')
    % mkoctfile passes -Wl, options to the linker, and rejects LDFLAGS=
    libs = [link, {'-lobjc', '-Wl,-framework,OpenGL', '-Wl,-framework,CoreGraphics', ...
                   ['-Wl,-rpath,' folder]}];
  else
    libs = [link, {['LDFLAGS=$LDFLAGS -lobjc -framework OpenGL -framework CoreGraphics -Wl,-rpath,"' ...
                    folder '"']}];
  end
end

function checkArchitecture(library, architecture)
  % lipo lists a library's architectures; file names them too, where the
  % command-line tools are missing.  A mismatch would otherwise end the
  % link with undefined symbols, after a warning easily missed.
  if isempty(architecture)
    return;
  end
  [status, text] = system(['lipo -archs "' library '" 2>/dev/null']);
  if status ~= 0
    [status, text] = system(['file -b -L "' library '"']);
  end
  if status ~= 0
    warning('zelganBuild:architecture', 'cannot read the architectures of %s: not checked', library);
    return;
  end
  words = regexp(text, '[A-Za-z0-9_]+', 'match');
  if ~any(strcmp(words, architecture))
    error('zelganBuild:architecture', ['%s is built for %s, not for %s as this host: use GLFW''s ' ...
          'library for %s (or its universal one)'], library, strtrim(text), architecture, ...
          architectureName(architecture));
  end
end

function name = architectureName(architecture)
  if strcmp(architecture, 'arm64')
    name = 'arm64 (Apple silicon, mexmaca64)';
  elseif strcmp(architecture, 'x86_64')
    name = 'x86_64 (Intel, mexmaci64)';
  else
    name = architecture;
  end
end

function args = outputArgs(outputDir, name, platform)
  if strcmp(platform.host, 'Octave')
    args = {'-o', fullfile(outputDir, [name '.mex'])};
  else
    args = {'-outdir', outputDir};
  end
end

function platform = thisPlatform()
  if isOctave()
    host = 'Octave';
  else
    host = 'MATLAB';
  end
  if ispc()
    os = 'windows';
  elseif ismac()
    os = 'mac';
  else
    os = 'linux';
  end
  platform = struct('host', host, 'system', os, 'architecture', '', 'mingw', false);
  if ismac() && isOctave()
    % Octave names it in its host triplet, aarch64-apple-darwin... on Apple silicon
    platform.architecture = regexprep(strtok(computer(), '-'), '^aarch64$', 'arm64');
  elseif ismac()
    architectures = struct('mexmaca64', 'arm64', 'mexmaci64', 'x86_64');
    platform.architecture = architectures.(mexext());
  elseif ispc() && ~isOctave()
    platform.mingw = usesMinGW();
  end
end

function checkPlatform(platform)
  fields = {'host', 'system', 'architecture', 'mingw'};
  if ~isstruct(platform) || ~isscalar(platform) || ~all(isfield(platform, fields)) || ...
     ~any(strcmp(platform.host, {'MATLAB', 'Octave'})) || ...
     ~any(strcmp(platform.system, {'linux', 'mac', 'windows'})) || ~ischar(platform.architecture)
    error('zelganBuild:platform', ['platform must be a struct with fields host (''MATLAB'' or ' ...
          '''Octave''), system (''linux'', ''mac'' or ''windows''), architecture (text) and mingw']);
  end
end

function yes = usesMinGW()
  % The C++ compiler chosen with mex -setup C++ in MATLAB.
  compiler = mex.getCompilerConfigurations('C++', 'Selected');
  yes = ~isempty(compiler) && ~isempty(strfind(lower(compiler(1).ShortName), 'mingw'));
end

function yes = isOctave()
  yes = exist('OCTAVE_VERSION', 'builtin') ~= 0;
end
