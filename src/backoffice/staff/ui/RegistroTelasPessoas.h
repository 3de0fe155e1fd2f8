#pragma once
// Registers the configuration menu's buttons 20 "Funcionários" and 21 "Usuários".
void RegistrarTelasPessoas();
