// Day, cash, reading, programming, status, information and framework entries of the Daruma
// stand-in.
#include "DarumaComum.h"
#include "SimTexto.h"

#include <QDate>

using namespace daruma;
using ecfsim::digitos;
using ecfsim::Documento;
using ecfsim::impressora;

namespace {

using ecfsim::est;

// Exports C functions that translate text parameters into operations on the simulated printer, and
// hand results back as return codes and text in the caller's buffers. Printing and programming
// entries call a method of impressora() and turn its failure value into a return code with codigo.
// Queries pass a lambda to consulta, and the lambda reads the shared state from est() and fills
// the buffers. Numbered information requests go through one table, informacao. Configuration keys
// steer the fiscal-memory readings and can be changed or read back through the framework entries
// at the end.
QString ddmmaaaa(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000"); }

// Names in 15-character slots.
QString slots15(const QStringList &nomes, int quantos)
{
    // The result has exactly one slot per position up to quantos. Missing names become blank
    // slots, so a caller can find name i at offset 15 * i, and names beyond quantos are dropped.
    QString r;
    for (int i = 0; i < quantos; ++i)
        r += ecfsim::ajustar(i < nomes.size() ? nomes[i] : QString(), 15);
    return r;
}

// A reading of the fiscal memory by dates ("ddmmyy", "ddmmyyyy", "dd/mm/yyyy") or by Z counters.
bool porData(const QString &inicio)
{
    // The length separates the two kinds of range: "010120" has six characters and counts as a
    // date, while "0012" counts as a Z counter. A counter padded to six digits would therefore be
    // read as a date.
    const QString t = inicio.trimmed();
    return t.contains(QLatin1Char('/')) || t.size() >= 6;
}

// The detailed reading is the default: just the exact value "0" in the LMFCompleta key selects the
// short one.
bool leituraCompleta()
{
    return lerChave(QStringLiteral("ECF"), QStringLiteral("LMFCompleta")) != QLatin1String("0");
}

// The answer of one information index; false for an index this printer does not know.
bool informacao(int indice, QString &r)
{
    const ecfsim::Estado &e = est();
    ecfsim::Impressora &imp = impressora();
    // Null until a first reduction exists, so the cases that use z must test it.
    const ecfsim::Reducao *z = imp.ultimaReducao();
    switch (indice) {
    case 1: r = digitos(e.gt, 18); break;
    // A counter value set in the simulator's controls replaces the real one when it is zero or
    // more; a negative value means no override.
    case 24: r = digitos(imp.controle().crzRegistro >= 0 ? imp.controle().crzRegistro : e.crz, 4); break;
    case 26: r = digitos(e.coo, 6); break;
    case 28: r = digitos(e.gnf, 6); break;
    case 30: r = digitos(e.ccf, 6); break;
    case 33: r = digitos(e.grg, 6); break;
    // One group of four digits per report counter, joined without separators, so counter i starts
    // at offset 4 * i.
    case 44:
        r.clear();
        for (int c : e.cer)
            r += digitos(c, 4);
        // Items are counted just while a fiscal coupon is open; with another document open, or
        // none, the answer is zero.
        break;
    case 45: r = digitos(e.cdc, 4); break;
    case 56:
        switch (e.aberto) {
        case Documento::Cupom: r = QStringLiteral("1"); break;
        case Documento::Recebimento: r = QStringLiteral("2"); break;
        case Documento::Vinculado: r = QStringLiteral("3"); break;
        case Documento::Gerencial: r = QStringLiteral("4"); break;
        default: r = QStringLiteral("0"); break;
        }
        break;
    case 58: r = digitos(e.aberto == Documento::Cupom ? e.cupom.itens.size() : 0, 3); break;
    // the movement date; a printer with no day open answers its first date
    case 70: r = e.movimento.isValid() ? ddmmaaaa(e.movimento) : QStringLiteral("01012000"); break;
    // The serial is padded to 20 characters so that the letter stays in the 21st position whatever
    // the serial's length.
    case 78: r = ecfsim::ajustar(e.id.serie, 20) + e.id.letraMF.left(1); break;
    case 82: r = QStringLiteral("DARUMA FS SIMULADA"); break;
    case 83: r = e.id.firmware; break;
    // An identity without a valid recording date answers midnight of 1 January 2020, which keeps
    // the answer at 14 digits.
    case 85: {
        const QDateTime sb = e.id.gravacaoSoftwareBasico.isValid() ? e.id.gravacaoSoftwareBasico
                                                                    : QDateTime(QDate(2020, 1, 1), QTime(0, 0));
        r = sb.toString(QStringLiteral("ddMMyyyyHHmmss"));
        break;
    }
    case 90: r = e.id.cnpj; break;
    case 91: r = e.id.ie; break;
    case 92: r = e.id.im; break;
    case 94: r = digitos(e.id.usuario - 1, 2); break; // the printer counts its users from 0
    case 107: r = digitos(e.id.ecf, 4); break;
    case 108: r = e.horarioVerao ? QStringLiteral("1") : QStringLiteral("0"); break;
    case 109: r = e.descontoIssqn ? QStringLiteral("1") : QStringLiteral("0"); break;
    // The names fill kMaxFormas slots of 15 characters, blank ones included, and a single 0xFF
    // character closes the list.
    case 126: {
        QStringList nomes;
        for (const ecfsim::Forma &f : e.formas)
            nomes << f.nome;
        r = slots15(nomes, ecfsim::kMaxFormas) + QChar(0xFF);
        break;
    }
    case 128: r = slots15(e.relatorios, 20); break;
    case 132: r = ecfsim::ajustar(e.id.fantasia, 40) + QLatin1Char('\n') + ecfsim::ajustar(e.id.razao, 40) + QLatin1Char('\n') + e.id.endereco; break;
    // Fourteen zeros stand for a reduction that was never made, the same length as a real date and
    // time.
    case 154: r = z ? z->emissao.toString(QStringLiteral("ddMMyyyyHHmmss")) : QString(14, QLatin1Char('0')); break;
    case 140: {
        // the last reduction: movement date (1-8), gross sale (101-114), twenty non-fiscal
        // totalisers from 521 (the supplies first), CRO (923-926), CRZ (927-930), COO (935-940)
        QString t(940, QLatin1Char('0'));
        if (z) {
            // Positions count from 1 as in the layout above, hence the minus one. Each field
            // replaces as many characters as it has, which keeps later fields in place.
            const auto pos = [&t](int inicio, const QString &v) { t.replace(inicio - 1, v.size(), v); };
            pos(1, ddmmaaaa(z->movimento));
            pos(101, digitos(z->totais.vendaBruta, 14));
            pos(521, digitos(z->totais.suprimento, 14));
            // The supplies take 521 to 534, so the other totalisers start at 535; the last one, i
            // = 18, starts at 787 and ends at 800. value(i) gives zero for a totaliser that does
            // not exist.
            for (int i = 0; i < 19; ++i)
                pos(535 + 14 * i, digitos(z->totais.naoFiscal.value(i), 14));
            pos(923, digitos(z->cro, 4));
            pos(927, digitos(z->crz, 4));
            pos(935, digitos(z->coo, 6));
        }
        r = t;
        break;
    }
    default: return false;
    }
    return true;
}

} // namespace

SIMECF_EXPORTA int iLeituraX_ECF_Daruma()
{
    return codigo(impressora().leituraX());
}

// Date and time blank: the printer keeps its own clock.
SIMECF_EXPORTA int iReducaoZ_ECF_Daruma(const char *, const char *)
{
    return codigo(impressora().reducaoZ());
}

SIMECF_EXPORTA int iSangria_ECF_Daruma(const char *pszValor, const char *)
{
    return codigo(impressora().sangria(texto(pszValor)));
}

SIMECF_EXPORTA int iSuprimento_ECF_Daruma(const char *pszValor, const char *)
{
    return codigo(impressora().suprimento(texto(pszValor), QString()));
}

SIMECF_EXPORTA int rVerificarReducaoZ_ECF_Daruma(char *zPendente)
{
    return consulta([&] { escrever(zPendente, impressora().reducaoPendente() ? QStringLiteral("1") : QStringLiteral("0")); });
}

// ---- fiscal memory ----

SIMECF_EXPORTA int iMFLer_ECF_Daruma(const char *pszInicial, const char *pszFinal)
{
    // The first limit alone decides between dates and counters, so both limits must be of the same
    // kind.
    const QString i = texto(pszInicial);
    return codigo(impressora().leituraMemoriaFiscal(porData(i), i, texto(pszFinal), leituraCompleta(), nullptr));
}

// The same reading into the answer file "retorno.txt" instead of the paper.
SIMECF_EXPORTA int iMFLerSerial_ECF_Daruma(const char *pszInicial, const char *pszFinal)
{
    const QString i = texto(pszInicial);
    QStringList linhas;
    // Passing a list collects the lines in it; iMFLer_ECF_Daruma passes null there to have the
    // reading printed.
    const ecfsim::Falha f = impressora().leituraMemoriaFiscal(porData(i), i, texto(pszFinal), leituraCompleta(), &linhas);
    // The file is written just after a successful reading, so a refused one leaves an earlier
    // "retorno.txt" alone. A failed write has its own code, -8.
    if (f == Falha::Nenhuma && !gravarArquivo(QStringLiteral("retorno.txt"), linhas))
        return -8;
    return codigo(f);
}

// ---- programming ----

SIMECF_EXPORTA int confCadastrar_ECF_Daruma(const char *pszCadastrar, const char *pszValor, const char *)
{
    const QString tipo = texto(pszCadastrar).trimmed().toUpper();
    const QString valor = texto(pszValor).trimmed();
    ecfsim::Impressora &imp = impressora();
    if (tipo == QLatin1String("ALIQUOTA")) {
        // The first letter chooses the tax: "S" for ISS, "T" or no letter for ICMS. The letter and
        // the comma are then dropped, so "T18,00" is programmed as "1800" and "S5,00" as "500"
        // with iss true.
        const bool iss = valor.startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
        QString v = valor;
        if (iss || valor.startsWith(QLatin1Char('T'), Qt::CaseInsensitive))
            v = v.mid(1);
        return codigo(imp.programarAliquota(v.remove(QLatin1Char(',')), iss));
    }
    if (tipo == QLatin1String("FPGTO"))
        return codigo(imp.programarForma(valor, false));
    if (tipo == QLatin1String("TNF") || tipo == QLatin1String("RG")) {
        const bool rg = tipo == QLatin1String("RG");
        // Slots are numbered from 1 when naming, so zero can mean that none was found. The search
        // stops at the first blank name.
        int livre = 0;
        imp.executar(ecfsim::Impressora::Tipo::Status, [&] {
            const QStringList &nomes = rg ? est().relatorios : est().totalizadores;
            // Reports start at index 1, so the first report slot is never offered: with a name in
            // slot 1 and slot 2 blank, i = 1 gives livre = 2. Totalisers are searched from index
            // 0.
            for (int i = rg ? 1 : 0; i < nomes.size() && !livre; ++i)
                if (nomes[i].trimmed().isEmpty())
                    livre = i + 1;
            return Falha::Nenhuma;
        });
        if (!livre)
            return codigo(Falha::CapacidadeLotada);
        return codigo(rg ? imp.nomearRelatorio(livre, valor) : imp.nomearTotalizador(livre, valor));
    }
    return -2;
}

SIMECF_EXPORTA int confHabilitarHorarioVerao_ECF_Daruma()
{
    bool ativo = false;
    // The printer offers just a switch that flips summer time, so the present state is read first;
    // flipping it blindly would turn off a setting that is already on.
    impressora().executar(ecfsim::Impressora::Tipo::Status, [&] { ativo = est().horarioVerao; return Falha::Nenhuma; });
    // With nothing to change, an empty query still goes to the printer, so the caller gets the
    // printer's answer rather than a fixed success.
    return ativo ? consulta([] {}) : codigo(impressora().alternarHorarioVerao());
}

SIMECF_EXPORTA int confDesabilitarHorarioVerao_ECF_Daruma()
{
    bool ativo = false;
    impressora().executar(ecfsim::Impressora::Tipo::Status, [&] { ativo = est().horarioVerao; return Falha::Nenhuma; });
    // Mirror of the enabling entry: flips the setting when it is on, otherwise just queries the
    // printer.
    return ativo ? codigo(impressora().alternarHorarioVerao()) : consulta([] {});
}

// ---- status ----

SIMECF_EXPORTA int rRetornarInformacao_ECF_Daruma(const char *pszIndice, char *pszRetornar)
{
    int indice = 0;
    if (!ecfsim::lerInteiro(texto(pszIndice), indice))
        return -2;
    // Starts as true so that a query whose body did not run keeps its own return code instead of
    // being reported as an unknown index.
    bool conhecido = true;
    const int r = consulta([&] {
        QString v;
        conhecido = informacao(indice, v);
        if (conhecido)
            escrever(pszRetornar, v);
    });
    // An unknown index turns a successful query into -2, and the caller's buffer is left as it
    // was.
    return r == 1 && !conhecido ? -2 : r;
}

SIMECF_EXPORTA int rVerificarImpressoraLigada_ECF_Daruma()
{
    // An empty query serves as the probe; its "no answer" code 0 becomes -6, the code for a
    // printer that is switched off.
    const int r = consulta([] {});
    return r == 0 ? -6 : r;
}

// Eighteen flags: the 8th is the paper out, the 17th the cover open.
SIMECF_EXPORTA int rStatusImpressoraBinario_ECF_Daruma(char *pszStatus)
{
    return consulta([&] {
        // Flags are counted from 1 but the string from 0, so s[7] is the 8th flag. Low paper sets
        // the 7th, and an open document of whatever kind the 1st.
        QString s(18, QLatin1Char('0'));
        if (impressora().controle().papel == ecfsim::Papel::Fim)
            s[7] = QLatin1Char('1');
        if (impressora().controle().papel == ecfsim::Papel::Pouco)
            s[6] = QLatin1Char('1');
        if (est().aberto != Documento::Nenhum)
            s[0] = QLatin1Char('1');
        escrever(pszStatus, s);
    });
}

SIMECF_EXPORTA int rStatusUltimoCmdInt_ECF_Daruma(int *piErro, int *piAviso)
{
    // The results pass through locals so that either pointer may be null, and both read as zero if
    // the body is not run.
    int erro = 0, aviso = 0;
    const int r = codigo(impressora().executar(ecfsim::Impressora::Tipo::Status, [&] {
        erro = numeroErro(impressora().ultimaFalha());
        aviso = impressora().controle().papel == ecfsim::Papel::Pouco ? 1 : 0;
        return Falha::Nenhuma;
    }));
    if (piErro)
        *piErro = erro;
    if (piAviso)
        *piAviso = aviso;
    return r;
}

SIMECF_EXPORTA int eRetornarAvisoErroUltimoCMD_ECF_Daruma(char *pszAviso, char *pszErro)
{
    int erro = 0, aviso = 0;
    // Reuses the numeric entry and turns its two numbers into texts. Both buffers are written
    // whatever the result, with the texts for zero when nothing could be read.
    const int r = rStatusUltimoCmdInt_ECF_Daruma(&erro, &aviso);
    escrever(pszAviso, textoAviso(aviso).left(299));
    escrever(pszErro, textoErro(erro).left(299));
    return r;
}

// Explains a return code of these entries without touching the printer. It returns 1 even for a
// code it does not know, which gets a general text.
SIMECF_EXPORTA int eInterpretarRetorno_ECF_Daruma(int iIndice, char *pszRetorno)
{
    QString t;
    switch (iIndice) {
    case 1: t = QStringLiteral("Operação realizada com sucesso."); break;
    case 0: t = QStringLiteral("Erro de comunicação: a impressora não respondeu."); break;
    case -2: t = QStringLiteral("Parâmetro inválido."); break;
    case -3: t = QStringLiteral("Alíquota não programada."); break;
    case -5: t = QStringLiteral("Erro ao abrir a porta de comunicação."); break;
    case -6: t = QStringLiteral("Impressora desligada."); break;
    case -8: t = QStringLiteral("Erro ao criar ou gravar o arquivo de retorno."); break;
    case -12: t = QStringLiteral("A impressora recusou o comando."); break;
    case -27: t = QStringLiteral("Comando executado com aviso."); break;
    default: t = QStringLiteral("Retorno desconhecido."); break;
    }
    escrever(pszRetorno, t.left(199));
    return 1;
}

SIMECF_EXPORTA int rDataHoraImpressora_ECF_Daruma(char *pszData, char *pszHora)
{
    return consulta([&] {
        // Date and time come from one reading of the clock; two readings could fall on either side
        // of midnight and give a mismatched pair.
        const QDateTime t = impressora().agora();
        escrever(pszData, t.toString(QStringLiteral("ddMMyyyy")));
        escrever(pszHora, t.toString(QStringLiteral("HHmmss")));
    });
}

SIMECF_EXPORTA int rRetornarVendaBruta_ECF_Daruma(char *pszRetorno)
{
    return consulta([&] { escrever(pszRetorno, digitos(est().dia.vendaBruta, 18)); });
}

SIMECF_EXPORTA int rLerAliquotas_ECF_Daruma(char *cAliquotas)
{
    return consulta([&] {
        QStringList l;
        for (const ecfsim::Aliquota &a : est().aliquotas)
            l << (a.iss ? QStringLiteral("S") : QStringLiteral("T")) + digitos(a.valor, 4);
        // Each rate takes five characters, such as "T1800" or "S0500", plus a separator.
        // Twenty-five rates need 25 * 5 + 24 = 149 characters, so the limit holds that many whole
        // entries.
        escrever(cAliquotas, l.join(QLatin1Char(';')).left(149));
    });
}

// ---- framework ----

SIMECF_EXPORTA int regAlterarValor_Daruma(const char *pszPathChave, const char *pszValor)
{
    const QString caminho = texto(pszPathChave).trimmed();
    // The path must hold section and key separated by a backslash, as in "ECF\ArredondarTruncar";
    // otherwise nothing is stored.
    if (caminho.isEmpty() || !caminho.contains(QLatin1Char('\\')))
        return -2;
    gravarChave(caminho, texto(pszValor));
    // the printer's own rounding follows the key when it may be programmed (no day open)
    if (caminho.compare(QLatin1String("ECF\\ArredondarTruncar"), Qt::CaseInsensitive) == 0)
        (void)impressora().programarArredondamento(texto(pszValor).trimmed().toUpper() == QLatin1String("A"));
    return 1;
}

SIMECF_EXPORTA int regRetornaValorChave_DarumaFramework(const char *pszProduto, const char *pszChave, char *pszValor)
{
    const QString secao = texto(pszProduto).trimmed();
    const QString chave = texto(pszChave).trimmed();
    bool existe = false;
    QString v = lerChave(secao, chave, &existe);
    // The answer folder has a value even when its key was never stored, so this one key falls back
    // to the folder in use. Other absent keys give -2 and leave the buffer untouched.
    if (!existe && secao.compare(QLatin1String("START"), Qt::CaseInsensitive) == 0
        && chave.compare(QLatin1String("LocalArquivos"), Qt::CaseInsensitive) == 0) {
        v = pastaArquivos();
        existe = true;
    }
    if (!existe)
        return -2;
    escrever(pszValor, v.left(199));
    return 1;
}

SIMECF_EXPORTA int eDefinirProduto_Daruma(const char *) { return 1; }
// The simulated printer has no port to search for, so this, like opening the serial port below,
// just checks that it answers.
SIMECF_EXPORTA int eBuscarPortaVelocidade_ECF_Daruma() { return consulta([] {}); }
SIMECF_EXPORTA int eAbrirSerial_Daruma(const char *, const char *) { return consulta([] {}); }
SIMECF_EXPORTA int eFecharSerial_Daruma() { return 1; }
SIMECF_EXPORTA int rStatusImpressora_DUAL_DarumaFramework() { return 1; }
