#pragma once
// Text helpers of the general routines.
#include <QString>
#include <QtContainerFwd>
#include <initializer_list>

namespace Untfuncoes {

// True when the text is empty or holds only blanks and control characters.
bool Empty(const QString &Texto);
// Cuts a text to Tamanho or pads it with blanks: "D" right-aligns, "E" left-aligns, "C" centres
// (the smaller half before); either case. Any other letter leaves a short text unpadded.
QString AcertaTexto(const QString &Texto, QChar Alinhamento, int Tamanho);
// (width - length) div 2 blanks before the text, nothing after; a longer text is cut.
QString PadC(const QString &Texto, int Tamanho);
// The character put in front of the text up to the width; a longer text is unchanged.
QString RPad(const QString &Texto, QChar Caractere, int Tamanho);
QString Replicate(const QString &Texto, int Vezes);
QString Right(const QString &Texto, int Quantidade);
QString ApenasNumerosStr(const QString &Texto);
// Every occurrence replaced, left to right, never rescanning inserted text.
QString BuscaTroca(const QString &Texto, const QString &Busca, const QString &Troca);
// Accented letters to their plain letter, keeping the case.
QString TiraAcento(const QString &Texto);
// TiraAcento, and the signs that break fixed-layout and fiscal files become blanks (same length).
QString TiraAcentoAnsi(const QString &Texto);
// The part before the first separator; the whole text when there is none.
QString ParteTexto(const QString &Texto, const QString &Separador);
// Every "|" removed, trimmed, cut to n characters (n <= 0 means 255).
QString TruncaTexto(const QString &Texto, int Tamanho);
// Without the mask characters "/", "." and "-".
QString TiraMascCPFCNPJ(const QString &Texto);
// Appends a value to a list text, with the separator only between values.
void IncrValoList(QString &Lista, const QString &Valor, const QString &Separador);
// True when the text is an entry of the list, giving its position (-1 when absent).
bool BuscTextStringList(const QStringList &Lista, const QString &Texto, int &Indice);
bool ExisValoNoConj(int Valor, std::initializer_list<int> Conjunto);
bool ExisValoNoConj(int Valor, const QList<int> &Conjunto);
bool ExisValoNoConj(const QString &Valor, const QStringList &Conjunto);

} // namespace Untfuncoes
