/*
 * Turns the data of a card swipe into a card number through a library bound at run time.
 * LerCartaoDotz drives it: each round takes one swipe from the caller's function and hands it to
 * ObterDadoAberto, whose three results either end the reading or ask for another swipe.
 * StringFixaDotz reads the string the caller passes in, and nothing is kept between calls.
 */
#include "loyalty/LeituraDotz.h"

#include "core/BibliotecaPlataforma.h"
#include "core/IniFile.h"
#include "core/Titulos.h"

#include <QDir>
#include <QLibrary>

namespace Untdotz {

namespace {

using FuncaoDadoAberto = void (*)(char16_t *, char16_t *, const char16_t *, const char16_t *, const char16_t *);

} // namespace

// The number is cleared first, so any result but Lido leaves it empty.
ResultadoDadoAberto ObterDadoAberto(const QString &DadoCartao, const QString &StringFixa, QString &NumeroCartao,
                                    const QString &Biblioteca)
{
    NumeroCartao.clear();
    const QString dado = DadoCartao.trimmed();
    if (dado.isEmpty())
        return ResultadoDadoAberto::Invalido;
    QLibrary lib;
    if (!CarregarBibliotecaPlataforma(lib, Biblioteca)) {
        Avisos::aviso(QStringLiteral("Biblioteca ") + Biblioteca + QStringLiteral(" não encontrada. A leitura do cartão Dotz não será realizada."));
        return ResultadoDadoAberto::SemBiblioteca;
    }
    // The cast is unchecked: FuncaoDadoAberto must match the exported function exactly.
    const auto funcao = reinterpret_cast<FuncaoDadoAberto>(lib.resolve("SEDevolveDadoAberto"));
    if (!funcao) {
        Avisos::aviso(QStringLiteral("Biblioteca ") + Biblioteca + QStringLiteral(" inválida. A leitura do cartão Dotz não será realizada."));
        return ResultadoDadoAberto::SemBiblioteca;
    }
    // The buffers as the library expects them, each ended by a zero.
    std::u16string retorno = u"XX";
    // Twelve rounds of ten characters make 120, the figure also written in `tamanho`; change the
    // two together.
    std::u16string saida;
    for (int i = 0; i < 12; ++i)
        saida += u"1234567890";
    const std::u16string tamanho = u"0120";
    const std::u16string dadoFechado = dado.toStdU16String();
    const std::u16string fixa = StringFixa.toStdU16String();
    funcao(retorno.data(), saida.data(), tamanho.c_str(), dadoFechado.c_str(), fixa.c_str());
    // `retorno` starts as "XX", so a library that writes nothing there counts as Invalido.
    if (retorno != u"00")
        return ResultadoDadoAberto::Invalido;
    NumeroCartao = QString::fromStdU16String(saida.substr(0, 16)).trimmed();
    return ResultadoDadoAberto::Lido;
}

QString StringFixaDotz(const QString &pastaDados)
{
    const IniFile ini(QDir(pastaDados).filePath(QStringLiteral("PDVMendro.Ini")));
    return ini.readString(QStringLiteral("Dotz"), QStringLiteral("ChaveDadoAberto")).trimmed();
}

bool LerCartaoDotz(const std::function<bool(QString &Dados)> &Leitura, const QString &StringFixa, QString &NumeroCartao)
{
    NumeroCartao.clear();
    if (StringFixa.isEmpty()) {
        Avisos::aviso(QStringLiteral("A chave de leitura do cartão Dotz não está configurada neste terminal (PDVMendro.Ini, [Dotz] "
                                     "ChaveDadoAberto)."));
        return false;
    }
    // The attempts are not limited: the loop ends with a number, a failed or cancelled swipe, or a
    // missing library.
    for (;;) {
        QString dados;
        if (!Leitura(dados))
            return false;
        QString numero;
        switch (ObterDadoAberto(dados, StringFixa, numero)) {
        case ResultadoDadoAberto::Lido:
            NumeroCartao = numero;
            return true;
        case ResultadoDadoAberto::SemBiblioteca:
            return false;
        case ResultadoDadoAberto::Invalido:
            Avisos::aviso(QStringLiteral("Cartão inválido."));
            break;
        }
    }
}

} // namespace Untdotz
