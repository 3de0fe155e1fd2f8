/*
 * Carries out the two period dialogs' work: dates are parsed, the operator confirms, a generator
 * writes the file, and assinarEAvisar signs and announces it. The returned Foco speaks of the
 * input alone. Nenhum comes back after success, a declined question or a failed generation alike,
 * the failure having been told in a message.
 */
#include "fiscal/taxfiles/ArquivosPeriodo.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/paf/Untpafecf_movimento.h"
#include "fiscal/taxfiles/LivroFiscalPAF.h"
#include "fiscal/taxfiles/LivroFiscalTexto.h"
#include "fiscal/taxfiles/SpedFiscal.h"
#include "fiscal/taxfiles/Untsintegra_arquivo.h"

#include <cmath>

namespace ArquivosPeriodo {

namespace {

// The dates as typed: a warning and the control to fix when one is no date.
Foco lerDatas(const QString &Inicio, const QString &Termino, QDate &Ini, QDate &Fim)
{
    Ini = Untfuncoes::TextoParaData(Inicio);
    if (!Ini.isValid()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data inicial inválida."));
        return Foco::Inicio;
    }
    Fim = Untfuncoes::TextoParaData(Termino);
    if (!Fim.isValid()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data de término inválida."));
        return Foco::Termino;
    }
    return Foco::Nenhum;
}

const QString kAguarde = QStringLiteral("Aguarde, processando...");

// Signs the file written and names it.
void assinarEAvisar(const QString &Arquivo)
{
    (void)chamarOuAvisar(DriverAmbiente::instancia().assinaturaDigital, {true, QStringLiteral("A assinatura digital do arquivo")}, Arquivo);
    // The message does not depend on the signing, whose result is dropped above.
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo(s) gerado(s) com sucesso.") + QStringLiteral("\r") + Arquivo);
}

} // namespace

// The folder is joined as it stands, so Pasta must end with its separator. A period from 1 to 31
// March gives "LFE - 0103yyyy-3103yyyy.TXT", with the year in place of yyyy.
QString NomeArquivoLFE(const QString &Pasta, const QDate &Inicio, const QDate &Fim)
{
    return Pasta + QStringLiteral("LFE - ") + Inicio.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('-')
         + Fim.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".TXT");
}

bool Finalidades(QStringList &Itens, QList<int> &Codigos)
{
    // Both lists are filled in step, so an index chosen in Itens finds its code in Codigos. They
    // are cleared before the query, and a failed one leaves them empty.
    Itens.clear();
    Codigos.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIA_CODIGO, FIA_DESCRICAO FROM CADFINALIDADEARQ "
                                             "WHERE FIA_ATIVO IS NOT NULL AND FIA_ATIVO <> 'N' ORDER BY FIA_CODIGO"),
                              ds, TMDDatabase::ibtAuxiliar)
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int codigo = int(ds->FieldByName(QStringLiteral("FIA_CODIGO")).asInteger());
        Itens << QString::number(codigo) + QStringLiteral(" - ") + ds->FieldByName(QStringLiteral("FIA_DESCRICAO")).asString().trimmed();
        Codigos << codigo;
    }
    return true;
}

Foco GerarLFE(int Loja, const QString &Inicio, const QString &Termino, int Finalidade)
{
    QDate ini, fim;
    if (const Foco f = lerDatas(Inicio, Termino, ini, fim); f != Foco::Nenhum)
        return f;
    // Code 0 is a valid purpose; a negative value means none was chosen.
    if (Finalidade < 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione a finalidade do arquivo."));
        return Foco::Finalidade;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a geração do arquivo?")))
        return Foco::Nenhum;
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), kAguarde, false, false);
    const QString arquivo = NomeArquivoLFE(MDIdentity->sPathArqsPAF, ini, fim);
    QString erro;
    const bool ok = Untsped::LivroFiscalEletronicoPAF(Loja, ini, fim, arquivo, Finalidade, erro);
    // Matches the waiting notice put up before the writing, and runs on success and failure alike,
    // ahead of the next message.
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), kAguarde, false, false, false);
    if (!ok) {
        Untfuncoes::Mensagem(kAtencao, erro);
        return Foco::Nenhum;
    }
    assinarEAvisar(arquivo);
    return Foco::Nenhum;
}

QString NomeArquivoVendasPeriodo(Layout Tipo, double VersaoPAF, const QString &Laudo, const QString &Pasta, const QDateTime &Momento)
{
    // The version is a double and 5.2 has no exact binary form, so it is compared as rounded
    // tenths: 5.1 gives 51 and the fixed name, 5.2 gives 52 and the name with report number and
    // moment.
    if (Tipo == Layout::Convenio5795 && std::round(VersaoPAF * 10) < 52)
        return Pasta + QStringLiteral("Convenio5795.txt");
    return Pasta + Laudo.trimmed() + Momento.toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".txt");
}

Foco GerarVendasPeriodo(Layout Tipo, const QString &Inicio, const QString &Termino, const QDateTime &Momento)
{
    QDate ini, fim;
    if (const Foco f = lerDatas(Inicio, Termino, ini, fim); f != Foco::Nenhum)
        return f;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a geração do arquivo?")))
        return Foco::Nenhum;
    // Unless gb_SISTHMLG is set, the reduction data of the period go through CorrDadoReduZVend
    // first. A failure there does not end the export by itself: its reason is shown and the
    // operator chooses whether to go on.
    if (!MDConfigFiscal->gb_SISTHMLG) {
        QString erro;
        if (!Untsintegra::CorrDadoReduZVend(ini, fim, {}, erro)
            && !Untfuncoes::Confirmar(erro + QStringLiteral("\r") + QStringLiteral("Deseja Prosseguir com a exportação?")))
            return Foco::Nenhum;
    }
    // A period with fiscal sales whose Z-reduction data were never captured is not written (the
    // check shows which reductions are missing).
    if (!Untpafecf::VerificarExistenciaReducaoZVendas(ini, fim))
        return Foco::Nenhum;
    // Momento defaults to the time of the call, so the stamp in the name is earlier than the
    // questions and the writing.
    const QString arquivo = NomeArquivoVendasPeriodo(Tipo, MDConfigFiscal->gr_VersSistPAF, MDIdentity->dDadosPAF_ECF.PAF_LAUDO, MDIdentity->sPathArqsPAF, Momento);
    bool ok = false;
    QString erro;
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), kAguarde, false, false);
    if (Tipo == Layout::Convenio5795)
        ok = Untsintegra::GerarArquivoMagnetico(MDIdentity->iLojaPadrao, ini, fim, arquivo, 1); // it told its outcome
    else
        ok = Untsped::GerarArquivoMagneticoSPED(MDIdentity->iLojaPadrao, ini, fim, arquivo, 0, erro);
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), kAguarde, false, false, false);
    // erro is filled by the SPED branch alone; after a SINTEGRA failure it is empty and no second
    // message appears.
    if (!ok && !erro.isEmpty())
        Untfuncoes::Mensagem(kAtencao, erro);
    if (ok)
        assinarEAvisar(arquivo);
    return Foco::Nenhum;
}

} // namespace ArquivosPeriodo
