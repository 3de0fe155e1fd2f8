/*
 * Runs the printer-memory operations behind the dialogs: it validates a range, asks for
 * confirmation, calls the printer facade and, on success, writes an audit row. Operations that
 * produce a file also tell the operator its path before the audit. LeituraMemFiscal keeps the
 * choices made on its dialog between calls, while the other operations take everything as
 * arguments. The printer, the store and the folder come from the shared MDIdentity. A returned
 * Foco only says which field to go back to: Nenhum also covers a declined question or a failed
 * operation, so it must not be read as success.
 */
#include "fiscal/paf/Untpafecf_memorias.h"
#include "core/startup/Pastas.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_arquivosfiscais.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/paf/Untpafecf_relacao.h"

#include <QDir>

namespace Untpafecf {

namespace {

const QString kTituloMemorias = QStringLiteral("ATENÇÃO");

// The configured folder is used when there is one, otherwise a default under the writable
// location. It is created on request, so callers can append a file name directly.
QString pastaPAF()
{
    const QString p = MDIdentity->sPathArqsPAF.isEmpty() ? Pastas::gravacao(*MDIdentity, QStringLiteral("Arquivos PAF-ECF/")) : MDIdentity->sPathArqsPAF;
    QDir().mkpath(p);
    return p;
}

// Callers reach this only after the printer operation answered true, so declined and failed
// attempts leave no row here.
void auditoria(int Modulo, const QString &Texto = {})
{
    MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, Modulo, 4, Texto);
}

void sucesso(const QString &Texto, const QString &Arquivo)
{
    Untfuncoes::Mensagem(kTituloMemorias, Texto + QStringLiteral("\r") + Arquivo);
}

// Ties the wait box to a scope: the constructor shows it and the destructor sends the closing
// call, on an early return too. Keep the scope narrower than the success message, so that the box
// is gone before the operator is told.
struct CaixaAguarde
{
    CaixaAguarde() { Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Aguarde, processando..."), false, false); }
    ~CaixaAguarde() { Untfuncoes::Mensagem(QStringLiteral("AVISO"), QString(), false, false, false); }
};

QString tipoFaixa(bool PorData)
{
    return PorData ? QStringLiteral("1") : QStringLiteral("2");
}

// The date of the stored Z reduction of this printer with the counter, as dd/mm/yyyy; empty when
// it was never stored.
QString dataDaReducao(const QString &CRZ)
{
    // A failed query and a missing row both give an empty text, so the caller reports either as
    // not stored. Text that is not a number becomes counter 0. If several rows share the counter,
    // the one with the lowest ARM_MANUAL is taken.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 ARM_DATA FROM ARQMAGM WHERE LOJ_CODIGO = :LOJ AND ARM_NUMSERIE = :SERIE "
                                             "AND ARM_CRZ = :CRZ ORDER BY ARM_MANUAL"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"SERIE", MDIdentity->sNumeroSerieECF.trimmed()}, {"CRZ", CRZ.toInt()}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->FieldByName(QStringLiteral("ARM_DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

bool ArquivoMFD(int Modelo, const QString &Tipo, const QString &Inicio, const QString &Fim, const QString &Arquivo, bool LeituraMF)
{
    // The printer check comes before the model is looked at, so even models 5 and 6 answer false
    // when it fails.
    if (!Untecf::ValidacaoECF(true, false))
        return false;
    DriverAmbiente::instancia().AtualizarTela();
    switch (Modelo) {
    case 5:
    case 6:
        return true;
    case 1: case 2: case 3: case 4: case 7: case 8: case 9:
        return Untecf::ArquivoMFD(Modelo, Tipo, Inicio, Fim, Arquivo, LeituraMF);
    default:
        return false;
    }
}

namespace Memorias {

MENDRO_REGISTRO_GANCHOS(Ganchos)

void Abrir(Dialogo D, const QString &Local)
{
    // Indexed by the numeric value of Dialogo, so the names must keep the enum's order; a new
    // dialog needs its name at the same position.
    static const char *nomes[] = {"A leitura da memória fiscal", "O espelho da MFD", "O arquivo da MFD", "O arquivo do Ato COTEPE 17/04"};
    (void)chamarOuAvisar(Ganchos::instancia().abrir, {true, QString::fromUtf8(nomes[int(D)])}, D, Local);
}

// The start is checked before the end, so with both wrong only the start is reported. Dates must
// be valid, while reductions and COO numbers only have to be filled in; blanks alone count as
// empty.
Foco Verificar(Faixa F, const QString &Inicio, const QString &Termino)
{
    const auto recusa = [](const QString &t, Foco f) {
        Untfuncoes::Mensagem(kTituloMemorias, t);
        return f;
    };
    switch (F) {
    case Faixa::Data:
        if (!Untfuncoes::ValidarData(Inicio.trimmed(), false))
            return recusa(QStringLiteral("Data inicial inválida."), Foco::Inicio);
        if (!Untfuncoes::ValidarData(Termino.trimmed(), false))
            return recusa(QStringLiteral("Data de término inválida."), Foco::Termino);
        break;
    case Faixa::Reducao:
        if (Inicio.trimmed().isEmpty())
            return recusa(QStringLiteral("Preencha a redução inicial."), Foco::Inicio);
        if (Termino.trimmed().isEmpty())
            return recusa(QStringLiteral("Preencha a redução de término."), Foco::Termino);
        break;
    case Faixa::COO:
        if (Inicio.trimmed().isEmpty())
            return recusa(QStringLiteral("Preencha o COO inicial."), Foco::Inicio);
        if (Termino.trimmed().isEmpty())
            return recusa(QStringLiteral("Preencha o COO de término."), Foco::Termino);
        break;
    }
    return Foco::Nenhum;
}

// EscolherTipo may turn the 17/04 box on, so the two resets have to follow it. complemento stays
// empty until someone sets it.
LeituraMemFiscal::LeituraMemFiscal(const QString &Local) : local(Local)
{
    // the type group's handler runs once on opening; the box then starts hidden
    EscolherTipo(true);
    cotepeVisivel = false;
    cotepeHabilitado = false;
}

// The caller should show the returned choice, not the one it passed: asking for simplified (false)
// on a printer without ECF_MFD returns true and leaves completa true.
bool LeituraMemFiscal::EscolherTipo(bool Completa)
{
    if (!Completa && !MDIdentity->dDadosECF.ECF_MFD) {
        Untfuncoes::Mensagem(kTituloMemorias, QStringLiteral("FUNÇÃO NÃO SUPORTADA POR ESSE MODELO DE ECF!"));
        Completa = true;
    }
    completa = Completa;
    // From rules 54 on, the type choice leaves the box as it was; below that, the box follows the
    // full reading.
    if (VersaoRegras() < 54) {
        cotepeVisivel = completa;
        cotepeHabilitado = completa;
    }
    return completa;
}

void LeituraMemFiscal::EscolherOpcao(bool PorData)
{
    porData = PorData;
    // The limit differs from the one in EscolherTipo: with rules 55 and a full reading this shows
    // the box, although choosing the type would not have changed it. Whether it is enabled is not
    // touched here.
    cotepeVisivel = completa && VersaoRegras() < 56;
}

// The origin outranks the type: from "modulo", in any letter case, the code is 84 for both
// readings. Otherwise a full reading gives 101 and a simplified one 102.
int LeituraMemFiscal::moduloAuditoria() const
{
    if (local.compare(QLatin1String("modulo"), Qt::CaseInsensitive) == 0)
        return 84;
    return completa ? 101 : 102;
}

// Nothing is sent to the printer until the range passes and the operator agrees. The audit text
// holds the trimmed range, for example "10 a 20 - Impresso".
Foco LeituraMemFiscal::Imprimir(const QString &Inicio, const QString &Termino)
{
    const Foco f = Verificar(porData ? Faixa::Data : Faixa::Reducao, Inicio, Termino);
    if (f != Foco::Nenhum)
        return f;
    if (!Untfuncoes::Confirmar(QStringLiteral("Emitir Leitura da Memória Fiscal ") + complemento + QStringLiteral("?")))
        return Foco::Nenhum;
    const int m = MDIdentity->iECF;
    const QString ini = Inicio.trimmed(), fim = Termino.trimmed();
    const bool ok = porData ? Untecf::LeituraMFData(m, ini, fim, completa) : Untecf::LeituraMFReducao(m, ini, fim, completa);
    if (ok)
        auditoria(moduloAuditoria(), ini + QStringLiteral(" a ") + fim + QStringLiteral(" - Impresso"));
    return Foco::Nenhum;
}

Foco LeituraMemFiscal::Salvar(const QString &Inicio, const QString &Termino, bool Cotepe)
{
    const Foco f = Verificar(porData ? Faixa::Data : Faixa::Reducao, Inicio, Termino);
    if (f != Foco::Nenhum)
        return f;
    QString ini = Inicio.trimmed(), fim = Termino.trimmed();
    // After this step ini and fim hold dates, not counters, so the driver call and the audit row
    // further down both carry dates. Each end is looked up separately so that the message can name
    // the missing one, and before the question so that the operator is not asked about a range
    // that cannot be resolved.
    if (Cotepe && !porData) {
        // the 17/04 file is made by the dates of the two stored reductions
        ini = dataDaReducao(ini);
        if (ini.isEmpty()) {
            Untfuncoes::Mensagem(kTituloMemorias, QStringLiteral("Redução Inicial não armazenada no sistema."));
            return Foco::Nenhum;
        }
        fim = dataDaReducao(fim);
        if (fim.isEmpty()) {
            Untfuncoes::Mensagem(kTituloMemorias, QStringLiteral("Redução Final não armazenada no sistema."));
            return Foco::Nenhum;
        }
    }
    const QString pergunta = Cotepe ? QStringLiteral("Salvar Leitura da Memória Fiscal - Ato Cotepe 17/04?")
                                    : QStringLiteral("Salvar Leitura da Memória Fiscal ") + complemento + QStringLiteral(" ?");
    if (!Untfuncoes::Confirmar(pergunta))
        return Foco::Nenhum;
    const int m = MDIdentity->iECF;
    QString arquivo;
    bool ok = false;
    if (Cotepe) {
        // The name keeps the kind of range the operator chose, even though a reduction range has
        // been turned into dates. It is fixed for each kind, so repeated saves aim at the same
        // path.
        arquivo = QDir(pastaPAF())
                      .filePath(porData ? QStringLiteral("Cotepe1704 - MF_Data.txt") : QStringLiteral("Cotepe1704 - MF_Reducao.txt"));
        CaixaAguarde aguarde;
        // The type is "1" for both options because the range is in dates by now;
        // tipoFaixa(porData) would wrongly announce COO numbers for a reduction range.
        ok = Untpafecf::ArquivoMFD(m, QStringLiteral("1"), ini, fim, arquivo, true);
    } else {
        // No path is prepared for these two calls: arquivo goes in empty, and what it holds
        // afterwards is shown and audited.
        ok = porData ? Untecf::ArquivosFiscais::LeituraMFDataSerial(m, ini, fim, arquivo, completa)
                     : Untecf::ArquivosFiscais::LeituraMFReducaoSerial(m, ini, fim, arquivo, completa);
    }
    if (!ok)
        return Foco::Nenhum;
    sucesso(QStringLiteral("Arquivo gerado com sucesso."), arquivo);
    auditoria(moduloAuditoria(), ini + QStringLiteral(" a ") + fim + QStringLiteral(" - ARQ: ") + arquivo);
    return Foco::Nenhum;
}

Foco EspelhoMFD(const QString &Local, bool PorData, const QString &Inicio, const QString &Termino)
{
    const Foco f = Verificar(PorData ? Faixa::Data : Faixa::COO, Inicio, Termino);
    if (f != Foco::Nenhum)
        return f;
    if (!Untfuncoes::Confirmar(QStringLiteral("Gerar Espelho MFD?")))
        return Foco::Nenhum;
    QString arquivo;
    if (!Untecf::ArquivosFiscais::DownloadMFD(MDIdentity->iECF, tipoFaixa(PorData), Inicio.trimmed(), Termino.trimmed(), arquivo))
        return Foco::Nenhum;
    sucesso(QStringLiteral("Arquivo gerado com sucesso."), arquivo);
    // The audit code depends only on where the dialog was opened: 103 from "modulo", 99 from
    // anywhere else. No range is recorded.
    auditoria(Local.compare(QLatin1String("modulo"), Qt::CaseInsensitive) == 0 ? 103 : 99);
    return Foco::Nenhum;
}

Foco GerarArquivoMFD(bool PorData, const QString &Inicio, const QString &Termino)
{
    const Foco f = Verificar(PorData ? Faixa::Data : Faixa::COO, Inicio, Termino);
    if (f != Foco::Nenhum)
        return f;
    if (!Untfuncoes::Confirmar(QStringLiteral("Gerar o Arquivo MFD?")))
        return Foco::Nenhum;
    DriverAmbiente::instancia().AtualizarTela();
    const int m = MDIdentity->iECF;
    // This name serves the branch below rules 54; in the other branch the facade's name takes its
    // place, so the message must use the variable and not this literal.
    QString arquivo = QDir(pastaPAF()).filePath(PorData ? QStringLiteral("ArqMFD_Data_Cotepe1704.txt")
                                                        : QStringLiteral("ArqMFD_COO_Cotepe1704.txt"));
    bool ok = false;
    if (VersaoRegras() < 54) {
        CaixaAguarde aguarde;
        ok = Untpafecf::ArquivoMFD(m, tipoFaixa(PorData), Inicio.trimmed(), Termino.trimmed(), arquivo, false);
    } else {
        // the binary download is named by the facade
        ok = Untecf::ArquivosFiscais::DownloadMFDBinario(m, tipoFaixa(PorData), Inicio.trimmed(), Termino.trimmed(), arquivo);
    }
    if (!ok)
        return Foco::Nenhum;
    sucesso(QStringLiteral("Arquivo(s) gerado(s) com sucesso."), arquivo);
    auditoria(104);
    return Foco::Nenhum;
}

// The serial is trimmed so that padding does not end up in the name. For serial "X1 " at 14:07:09
// the name starts with "MFDX1_", continues with day, month and year, and ends in "_140709.txt".
// Two files for one printer within the same second would share a name.
QString NomeArquivoAC1704(const QString &NumSerie, const QDateTime &Servidor)
{
    return QStringLiteral("MFD") + NumSerie.trimmed() + QLatin1Char('_') + Servidor.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('_')
         + Servidor.toString(QStringLiteral("hhmmss")) + QStringLiteral(".txt");
}

Foco ArquivoAC1704(bool PorData, const QString &Inicio, const QString &Termino)
{
    const Foco f = Verificar(PorData ? Faixa::Data : Faixa::COO, Inicio, Termino);
    if (f != Foco::Nenhum)
        return f;
    if (!Untfuncoes::Confirmar(QStringLiteral("Salvar arquivo Ato Cotepe 17/04 ?")))
        return Foco::Nenhum;
    const QString ini = Inicio.trimmed(), fim = Termino.trimmed();
    QString arquivo;
    bool ok = false;
    {
        // The inner block exists for the wait box: it closes at the brace, before the success
        // message. The server clock is read once, so the date and the time in the name belong to
        // the same instant.
        CaixaAguarde aguarde;
        arquivo = QDir(pastaPAF()).filePath(NomeArquivoAC1704(MDIdentity->sNumeroSerieECF, MDDatabase->DataHoraServidor()));
        ok = Untpafecf::ArquivoMFD(MDIdentity->iECF, tipoFaixa(PorData), ini, fim, arquivo, false);
    }
    if (!ok)
        return Foco::Nenhum;
    sucesso(QStringLiteral("Arquivo gerado com sucesso."), arquivo);
    // Uses the same code, 102, as a simplified fiscal-memory reading opened outside "modulo"; the
    // file path in the text is what tells the rows apart from a printed reading.
    auditoria(102, ini + QStringLiteral(" a ") + fim + QStringLiteral(" - ARQ: ") + arquivo);
    return Foco::Nenhum;
}

} // namespace Memorias
} // namespace Untpafecf
