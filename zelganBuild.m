function zelganBuild(outputDir)
%ZELGANBUILD Build every Zelgan module with mex, in MATLAB or GNU Octave.
%
%   zelganBuild            builds into build/mex under the Zelgan folder
%   zelganBuild(outputDir) builds into outputDir
%
%   Every <name>.cpp of a module folder that has a help file <name>.m beside
%   it is a module, built with its own further sources <name>_*.cpp; the
%   folder's other .cpp files are shared sources compiled into each of its
%   modules, together with host/zelganArgs.cpp and host/zelganThreads.cpp.
%   The help files are copied beside the built modules, so that "help <name>"
%   works.  Add outputDir to the path to use the modules.
%
%   The pointing devices' module links XInput2 on Linux (libxi-dev).
%   The renderer and the monitor query link GLFW 3 and the system OpenGL;
%   set ZELGAN_GLFW_INCLUDE and ZELGAN_GLFW_LIB where GLFW is not installed
%   system-wide (Windows, macOS).

  root = fileparts(mfilename('fullpath'));
  if nargin < 1
    outputDir = fullfile(root, 'build', 'mex');
  end
  if ~exist(outputDir, 'dir')
    mkdir(outputDir);
  end

  % the module folders, the one list of them (the CMake build reads it here)
  folders = {'view', 'triangles', 'motion', 'display', 'text', 'util', 'devices'};
  hostDir = fullfile(root, 'host');
  common = {['-I' hostDir], fullfile(hostDir, 'zelganArgs.cpp'), ...
            fullfile(hostDir, 'zelganThreads.cpp')};
  if isunix() && ~ismac()
    common{end + 1} = '-lpthread';  % the modules split large loops across threads
  end
  flags = compilerFlags(hostDir);

  for f = 1:numel(folders)
    folder = fullfile(root, folders{f});
    [modules, own, shared] = folderSources(folder);
    libs = {};
    if strcmp(folders{f}, 'display')
      libs = displayLibraries();
    elseif strcmp(folders{f}, 'devices')
      % the I/O board's module stamps with the display modules' clock
      shared{end + 1} = fullfile(root, 'display', 'monotonicClock.cpp');
    end
    for m = 1:numel(modules)
      name = modules{m};
      fprintf('mex %s\n', name);
      args = [flags, common, {['-I' folder]}, {fullfile(folder, [name '.cpp'])}, own{m}, shared, ...
              libs, moduleLibraries(name), outputArgs(outputDir, name)];
      mex(args{:});
      copyfile(fullfile(folder, [name '.m']), fullfile(outputDir, [name '.m']));
    end
  end
end

function libs = moduleLibraries(name)
  % The pointing devices' module reads XInput2 under the X server (Linux,
  % with libxi-dev); without its headers it is built to say it cannot.
  libs = {};
  if strcmp(name, 'zelganPointers') && isunix() && ~ismac()
    if exist('/usr/include/X11/extensions/XInput2.h', 'file')
      libs = {'-DZELGAN_POINTERS_X11', '-lXi', '-lX11'};
    else
      fprintf('  no XInput2 headers (libxi-dev): zelganPointers will refuse every call\n');
    end
  end
end

function [modules, own, shared] = folderSources(folder)
  % Modules are the sources with a help file of the same name; own{m} lists
  % the further sources of module m, named <module>_*.cpp.
  sources = dir(fullfile(folder, '*.cpp'));
  stems = cell(1, numel(sources));
  for k = 1:numel(sources)
    [~, stems{k}] = fileparts(sources(k).name);
  end
  isModule = cellfun(@(stem) exist(fullfile(folder, [stem '.m']), 'file') ~= 0, stems);
  modules = stems(isModule);
  own = cell(1, numel(modules));
  isShared = ~isModule;
  for m = 1:numel(modules)
    mine = strncmp(stems, [modules{m} '_'], numel(modules{m}) + 1);
    own{m} = cellfun(@(stem) fullfile(folder, [stem '.cpp']), stems(mine), 'UniformOutput', false);
    isShared = isShared & ~mine;
  end
  shared = cellfun(@(stem) fullfile(folder, [stem '.cpp']), stems(isShared), 'UniformOutput', false);
end

function flags = compilerFlags(hostDir)
  % Results are compared bit for bit: no fused multiply-add, no fast-math.
  % Only mexFunction is exported.  MinGW formats messages with its own C99
  % printf (%zu, %lld), and links its C++ library into each module.
  gnu = ' -std=c++17 -ffp-contract=off -fno-fast-math';
  mingw = ' -D__USE_MINGW_ANSI_STDIO=1';
  if isOctave()
    extra = gnu;
    if ispc(), extra = [extra mingw]; end
    setenv('CXXFLAGS', [strtrim(mkoctfile('-p', 'CXXFLAGS')) extra]);
    flags = {};
    if isunix() && ~ismac()
      flags = {['-Wl,--version-script=' fullfile(hostDir, 'exports.map')]};
    end
  elseif ispc() && usesMinGW()
    flags = {'-compatibleArrayDims', ['CXXFLAGS=$CXXFLAGS' gnu mingw], ...
             'LDFLAGS=$LDFLAGS -static-libgcc -static-libstdc++'};
  elseif ispc()
    flags = {'-compatibleArrayDims', 'COMPFLAGS=$COMPFLAGS /fp:precise /std:c++17'};
  else
    flags = {'-compatibleArrayDims', ['CXXFLAGS=$CXXFLAGS' gnu]};
  end
end

function yes = usesMinGW()
  % The C++ compiler chosen with mex -setup C++ in MATLAB.
  compiler = mex.getCompilerConfigurations('C++', 'Selected');
  yes = ~isempty(compiler) && ~isempty(strfind(lower(compiler(1).ShortName), 'mingw'));
end

function libs = displayLibraries()
  libs = {};
  glfwInclude = getenv('ZELGAN_GLFW_INCLUDE');
  glfwLib = getenv('ZELGAN_GLFW_LIB');
  if ~isempty(glfwInclude), libs{end + 1} = ['-I' glfwInclude]; end
  if ~isempty(glfwLib), libs{end + 1} = ['-L' glfwLib]; end
  if ispc()
    libs = [libs, {'-lglfw3', '-lopengl32', '-lgdi32', '-luser32', '-lshell32'}];
  elseif ismac()
    libs = [libs, {'-lglfw', 'LDFLAGS=$LDFLAGS -framework OpenGL'}];
  else
    libs = [libs, {'-lglfw', '-lGL'}];
  end
end

function args = outputArgs(outputDir, name)
  if isOctave()
    args = {'-o', fullfile(outputDir, [name '.mex'])};
  else
    args = {'-outdir', outputDir};
  end
end

function yes = isOctave()
  yes = exist('OCTAVE_VERSION', 'builtin') ~= 0;
end
