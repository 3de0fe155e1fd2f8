#pragma once
// Input rules of the device registrations' fields.
class QLineEdit;

namespace CamposDispositivo {
// A command field: digits, commas only (the decimal codes of the bytes sent), at most 40.
void Comando(QLineEdit *e, int tamanho = 40);
// Digits and points (a network address).
void Endereco(QLineEdit *e, int tamanho);
} // namespace CamposDispositivo
