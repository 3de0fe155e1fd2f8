#include "exports/diarios/ArquivoDiario.h"

#include "core/ParteAtual.h"
#include "core/log/TMDLogs.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_files.h"
#include "core/Untfuncoes_number.h"
#include "fiscal/taxfiles/ArquivoTexto.h"
#include "reports/Tabela.h"

#include <QFileInfo>

#include <QDir>
#include <stdexcept>

namespace ArquivoDiario {

QString PastaLocal(const QString &Pasta)
{
    return Untfuncoes::PastaLocal(Pasta);
}

QString Caminho(const QString &Pasta, const QString &Arquivo)
{
    const QString p = PastaLocal(Pasta);
    return p.endsWith(QLatin1Char('/')) ? p + Arquivo : p + QLatin1Char('/') + Arquivo;
}

QString PastaExportacao()
{
    // The folder the store set for its exported files (the price file's), as a folder of this
    // machine; without one, "exportacao" in the data folder.
    const QString configurada = ModuloExiste()
                                  ? MDSettings(ModuloAtual()).LerConfiguracao(QStringLiteral("CFG_PATHEXPORTPRECOPRODUTO")).trimmed()
                                  : QString();
    if (!configurada.isEmpty())
        return PastaLocal(configurada) + QLatin1Char('/');
    QString dados = ModuloExiste() ? MDIdentity(ModuloAtual()).sPathDados : QString();
    if (dados.isEmpty())
        dados = QDir::currentPath();
    return QDir::cleanPath(QDir(dados).absoluteFilePath(QStringLiteral("exportacao"))) + QLatin1Char('/');
}

QString CaminhoArquivo(const QString &Digitado, QString &Erro)
{
    const QString nome = Digitado.trimmed();
    const QString invalido = QStringLiteral("Nome de arquivo inválido:\r") + nome
                           + QStringLiteral("\rInforme o nome do arquivo ou o caminho completo da pasta onde gravá-lo.");
    const bool outroSistema = nome.contains(QLatin1Char('\\'))
                           || (nome.size() >= 2 && nome.at(0).isLetter() && nome.at(1) == QLatin1Char(':'));
    const QString arquivo = nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1);
    if (nome.isEmpty() || outroSistema || arquivo.isEmpty() || arquivo == QLatin1String(".") || arquivo == QLatin1String("..")
        || nome.contains(QChar(0))) {
        Erro = invalido;
        return {};
    }
    const QString exportacao = PastaExportacao();
    const QString caminho = QDir::cleanPath(QDir::isAbsolutePath(nome) ? nome : exportacao + nome);
    const QString pasta = QFileInfo(caminho).absolutePath();
    // The export folder and the folders typed under it are made; any other folder must exist.
    if (caminho.startsWith(exportacao)) {
        if (!QDir().mkpath(pasta)) {
            Erro = QStringLiteral("Não foi possível criar o seguinte diretório: \r") + QDir::toNativeSeparators(pasta);
            return {};
        }
    } else if (!QFileInfo(pasta).isDir()) {
        Erro = QStringLiteral("A pasta informada não existe:\r") + QDir::toNativeSeparators(pasta);
        return {};
    }
    if (QFileInfo(caminho).isDir()) {
        Erro = invalido;
        return {};
    }
    return caminho;
}

bool CriarPasta(const QString &Pasta, QString &Erro)
{
    try {
        if (Untfuncoes::VerificarCriarDir(PastaLocal(Pasta)))
            return true;
        Erro = QStringLiteral("Não foi possível criar o seguinte diretório: \r") + Pasta;
    } catch (const std::runtime_error &e) {
        Erro = QString::fromUtf8(e.what());
    }
    return false;
}

QString Numero(Currency Valor, int Decimais, int Largura)
{
    return Untfuncoes::SIAcertaNum(Valor.toString(Decimais), Largura);
}

QString Mascara(Currency Valor, const QString &Mascara)
{
    return Valor.format(Mascara, QLatin1Char(','), QLatin1Char('.'));
}

Currency Rateio(Currency Desconto, Currency Parte, Currency Todo)
{
    if (Todo.isZero())
        return {};
    // raw(D) x raw(P) / raw(T) is the share in ten-thousandths; over 100 more, in cents.
    const __int128 num = __int128(Desconto.raw()) * Parte.raw();
    const __int128 den = __int128(Todo.raw()) * 100;
    const bool negativo = (num < 0) != (den < 0);
    const __int128 n = num < 0 ? -num : num, d = den < 0 ? -den : den;
    __int128 centavos = n / d;
    if ((n % d) * 2 >= d)
        ++centavos;
    return Currency::fromRaw(qint64(negativo ? -centavos : centavos) * 100);
}

QString Data(const SqlValue &Valor, const QString &Formato)
{
    return Valor.isNull() ? QString() : Valor.asDate().toString(Formato);
}

QString Hora(const SqlValue &Valor)
{
    return Valor.isNull() ? QString() : Valor.asTime().toString(QStringLiteral("hh:mm:ss"));
}

void Espera(bool Mostrar)
{
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), kAguardeProcessando, false, false, Mostrar);
}

Foco ConferirPeriodo(const QString &Inicial, const QString &Final, QDate &Ini, QDate &Fim)
{
    Ini = QDate::fromString(Inicial.trimmed(), QStringLiteral("dd/MM/yyyy"));
    Fim = QDate::fromString(Final.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!Ini.isValid()) {
        Avisos::aviso(QStringLiteral("Data inicial inválida."));
        return Foco::Inicial;
    }
    if (!Fim.isValid()) {
        Avisos::aviso(QStringLiteral("Data final inválida."));
        return Foco::Final;
    }
    return Foco::Nenhum;
}

Foco ConferirPeriodoArquivo(const QString &Inicial, const QString &Final, const QString &Arquivo, QDate &Ini, QDate &Fim)
{
    if (const Foco f = ConferirPeriodo(Inicial, Final, Ini, Fim); f != Foco::Nenhum)
        return f;
    if (Arquivo.trimmed().isEmpty()) {
        Avisos::aviso(QStringLiteral("Informe o nome do arquivo."));
        return Foco::Arquivo;
    }
    return Foco::Nenhum;
}

GruposVenda PorVenda(const Relatorios::Tabela &T)
{
    GruposVenda g;
    for (int i = 0; i < T.registros(); ++i)
        g[T.inteiro(i, QStringLiteral("VEN_CONTROLE"))].push_back(i);
    return g;
}

const std::vector<int> &DaVenda(const GruposVenda &Grupos, qint64 Controle)
{
    static const std::vector<int> nenhuma;
    const auto it = Grupos.find(Controle);
    return it == Grupos.end() ? nenhuma : it->second;
}

bool Gravar(const QString &Arquivo, const QStringList &Linhas, QString &Erro)
{
    return Untsintegra::GravarLinhasAnsi(Arquivo, Linhas, Erro);
}

bool GerarPorDia(int Loja, const QDate &Inicial, const QDate &Final, const QString &Pasta, const QString &ColunasLoja,
                 const LinhasDoDia &Linhas, const NomeDoDia &Nome)
{
    using Relatorios::Ler;
    Espera(true);
    // A failure the system's dialog tells; one whose reason only the text log keeps (the caller
    // tells "Erro na geração do arquivo."); or one the data module already told.
    auto falha = [](const QString &texto) {
        Espera(false);
        if (!texto.isEmpty())
            Untfuncoes::MensagemSistema(kAtencao, texto);
        return false;
    };
    auto falhaNoLog = [](const QString &razao) {
        Espera(false);
        MDLogs(ModuloAtual()).GravarLogTXT(QStringLiteral("Exportação diária: ") + razao);
        return false;
    };
    QString erro;
    if (!CriarPasta(Pasta, erro))
        return falhaNoLog(erro);
    if (!QFileInfo(PastaLocal(Pasta)).isDir())
        return falha(QStringLiteral("Caminho do arquivo não encontrado."));
    const auto loja = Ler({QStringLiteral("SELECT %1 FROM CADLOJA WHERE LOJ_CODIGO = :L").arg(ColunasLoja), {{"L", Loja}}});
    if (!loja)
        return falha({});
    if (loja->vazia())
        return falha(QStringLiteral("Dados da loja não encontrado."));
    const auto dias = Ler({QStringLiteral("SELECT CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :L AND CAI_DATA BETWEEN :I AND :F "
                                          "ORDER BY CAI_DATA"),
                           {{"L", Loja}, {"I", Inicial}, {"F", Final}}});
    if (!dias)
        return falha({});
    for (int d = 0; d < dias->registros(); ++d) {
        const QDate dia = dias->valor(d, QStringLiteral("CAI_DATA")).asDate();
        const auto linhas = Linhas(dia);
        if (!linhas)
            return falha({});
        const QString arquivo = Caminho(Pasta, Nome(*loja, dia));
        if (!Gravar(arquivo, *linhas, erro))
            return falhaNoLog(QStringLiteral("não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + erro);
    }
    Espera(false);
    return true;
}

void AvisarGeracao(bool Gerado)
{
    Untfuncoes::MensagemSistema(QStringLiteral("Informação"),
                                Gerado ? QStringLiteral("Arquivo gerado com sucesso.") : QStringLiteral("Erro na geração do arquivo."));
}

} // namespace ArquivoDiario
