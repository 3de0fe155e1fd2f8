#pragma once
// Picking an active profile of the store by code, by hand or through "Consulta de Perfil",
// as the profile and user screens do.
class QLineEdit;

namespace PesquisaPerfil {

// "Consulta de Perfil": the chosen profile's code and name go to the two fields; without a
// choice the focus returns to the code.
void Pesquisar(QLineEdit *codigo, QLineEdit *nome);

// The name of the profile whose code is typed, or both fields cleared when the store has none.
// An empty code is left to the caller.
void MostrarNome(QLineEdit *codigo, QLineEdit *nome);

} // namespace PesquisaPerfil
