#pragma once
// What the screen kit provides to core at start: raising the windows that core's input part keeps
// in front (GanchosEntrada) and choosing a file or a folder (GanchosArquivo). The shell runs it with every layer's registration.
void RegistrarGanchosKit();
