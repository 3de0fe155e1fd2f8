#pragma once
// The delivery trade area of the store, as the head office sends it: a coded text file with one
// stretch of street per line (postal code, street, house-number range, region, city, street type
// and delivery fee), a header line first and a check line ("key:" and a digest) last. The import
// rebuilds the store's fees, cities, street types, regions and streets from it in one transaction
// and moves the customers to the new streets. Widget-free: the screen asks and shows.
#include "core/Currency.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace ImportacaoTrade {

// One stretch of street of the file, as kept for the import.
struct Linha
{
    int numero = 0;          // line of the file (1 is the header)
    QString LGR_CEP;         // "NNNNN-NNN"
    QString LGR_LOGRADOURO;  // up to 40 characters
    int LGR_INFERIOR = 0, LGR_SUPERIOR = 0;
    QString REG_NOME;        // up to 20
    QString CID_NOME;        // up to 30
    QString CID_UF;          // 2
    QString TPL_DESCRICAO;   // up to 5
    Currency TXE_VALOR;
};

// The line coding of the file: each character of the coded alphabet stands for the character at
// the same place of the plain one; any other character stays as it is.
QString DecriptTrade(const QString &linha);
QString EncriptTrade(const QString &linha);

// The check line of the given plain lines (every line of the file but the check line itself), as
// plain text: "key:" followed by the digest.
QString LinhaVerificacao(const QStringList &linhas);
// A whole file as the head office writes it: the plain lines (header first) coded, the check line
// appended, in the Windows code page with CR LF line ends (for the demo store and the tests).
QByteArray MontarArquivo(const QStringList &linhas);
// True when the file's last line is the check line of the lines before it.
[[nodiscard]] bool ValidarArquivoMD5(const QString &arquivo);

// Reads and checks the whole file: the check line must match the lines before it, no empty line may
// stand among them, and every data line must carry its nine fields with an eight-digit postal
// code and a fee that is a number not below zero. A line without a postal code or a street is left
// out; a house number that is no number reads as 0; longer texts are cut to their columns. False
// with the reason (naming the line) in `erro`; nothing is read then.
[[nodiscard]] bool LerArquivo(const QString &arquivo, std::vector<Linha> &linhas, QString &erro);

// What the import reports while it runs.
struct Andamento
{
    std::function<void(const QString &etapa)> etapa;
    std::function<void(int feito, int total)> progresso;
};

struct Resultado
{
    int taxas = 0, cidades = 0, tipos = 0, regioes = 0, logradouros = 0;
    int clientes = 0; // customers moved to a new street
    int regioesNaoGravadas = 0; // regions that could not be written (told; the import went on)
};

// Writes the lines into the store's registrations in one transaction of the main component:
// fees, cities, street types, regions (each with its lowest fee), streets (active; every other
// street of the store inactive), then the customers of inactive streets moved to the active street
// of the same postal code whose range holds their house number. A region that cannot be written is
// told ("Erro Importação da Trade: ...") and the import goes on. False (everything rolled back)
// with the failed step in `erro`.
[[nodiscard]] bool ImportarTrade(int loja, const std::vector<Linha> &linhas, Resultado &r, QString &erro,
                                 const Andamento &andamento = {});

} // namespace ImportacaoTrade
