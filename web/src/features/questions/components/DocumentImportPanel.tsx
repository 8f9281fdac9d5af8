// "Upload Document": a Word file or a PDF read on this computer, reviewed, then added to the
// set. The review is kept per person until it is imported or dropped.
import { FileText } from 'lucide-react';
import { useEffect, useState } from 'react';
import { Spinner } from '@/ui/components/Spinner';
import { fileNameOf, pickFilePath, readPickedFile } from '@/ui/files/pickFile';
import { KitButton } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { QuestionList } from '@/ui/questionSets';
import { validateQuestion } from '@tvh/common/questionSets/questionRules';
import { type Question, type Section } from '@tvh/common/questionSets/questionSetTypes';
import { counted } from '@tvh/common/naming/counted';
import { useAppDispatch } from '@/ui/store/hooks';
import { notificationPayload, setNotification } from '@/ui/store/notificationSlice';
import { QuestionForm } from '../editor/QuestionForm';
import { questionNumber } from '../editor/sectionRules';
import {
  readImportDraft,
  removeImportDraft,
  writeImportDraft,
  type ImportDraft,
} from '../import/importDraft';
import {
  withoutReviewMarks,
  type ImportQuestion,
  type ImportResult,
  type ImportSection,
} from '../import/importModel';
import styles from './importPanels.module.css';

export const DOCUMENT_FILTERS = [{ name: 'Question Document', extensions: ['docx', 'pdf'] }];
export const NO_QUESTIONS_FOUND =
  'No questions could be recognized in this document. Check that it follows the Tarven question import format, then try again.';
const HINT =
  'Upload a .docx or .pdf question document. It will be parsed offline — nothing is sent anywhere.';

/** The recognisers, loaded only when a document is read: they bring the Word and PDF readers. */
async function parseDocument(fileName: string, bytes: Uint8Array): Promise<ImportResult> {
  const recognisers = await import('../import');
  return /\.pdf$/i.test(fileName)
    ? recognisers.parseQuestionPdf(bytes)
    : recognisers.parseQuestionDocument(bytes);
}

type Phase = 'idle' | 'parsing' | 'review' | 'error';

const filled = (r: ImportResult) => r.sections.filter((s) => s.questions.length > 0);

export function summaryLine(r: ImportResult): string {
  const sections = filled(r);
  const v = sections.reduce((n, s) => n + s.questions.length, 0);
  const m = sections.flatMap((s) => s.questions).filter((q) => q.__importIssues?.length).length;
  const found = `${counted(v, 'question')} found across ${counted(sections.length, 'section')}.`;
  return m > 0
    ? `${found} ${m} ${m === 1 ? 'needs' : 'need'} attention before import.`
    : `${found} All items look valid.`;
}

export function DocumentImportPanel({
  draftKey,
  onConfirm,
  onCancel,
  storage = localStorage,
}: {
  draftKey: string;
  onConfirm: (sections: Section[]) => void;
  onCancel: () => void;
  storage?: Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;
}) {
  const dispatch = useAppDispatch();
  const [restored] = useState<ImportDraft | null>(() => readImportDraft(storage, draftKey));
  const [phase, setPhase] = useState<Phase>(restored ? 'review' : 'idle');
  const [result, setResult] = useState<ImportResult | null>(restored?.parsed ?? null);
  const [fileName, setFileName] = useState(restored?.fileName ?? '');
  const [error, setError] = useState('');
  const [editing, setEditing] = useState<ImportQuestion | null>(null);

  useEffect(() => {
    if (phase === 'review' && result)
      writeImportDraft(storage, draftKey, { parsed: result, fileName });
  }, [phase, result, fileName, storage, draftKey]);

  const choose = async () => {
    setError('');
    try {
      const path = await pickFilePath(DOCUMENT_FILTERS);
      if (!path) return;
      const name = fileNameOf(path);
      setFileName(name);
      setPhase('parsing');
      const parsed = await parseDocument(name, await readPickedFile(path));
      if (parsed.totalQuestions === 0) {
        setError(NO_QUESTIONS_FOUND);
        setPhase('error');
        return;
      }
      setResult(parsed);
      setPhase('review');
      if (parsed.warnings.length)
        dispatch(setNotification(notificationPayload('alert', parsed.warnings.join(' '))));
    } catch (err) {
      console.error('[DocumentImportPanel] parse failed:', err);
      setError((err instanceof Error && err.message) || 'Could not read this document.');
      setPhase('error');
    }
  };

  const dropReview = () => {
    removeImportDraft(storage, draftKey);
    setResult(null);
    setFileName('');
    setPhase('idle');
  };

  const changeQuestions = (change: (qs: ImportQuestion[]) => ImportQuestion[]) =>
    setResult((r) =>
      r
        ? {
            ...r,
            sections: r.sections.map((s) => ({ ...s, questions: change(s.questions) })),
          }
        : r,
    );

  const saveEdited = (q: Question) => {
    const old = editing;
    changeQuestions((qs) =>
      qs.map((x) =>
        x.id === q.id
          ? {
              ...q,
              __importIssues: validateQuestion(q).errors,
              __sourceTier: old?.__sourceTier,
              __lowConfidence: old?.__lowConfidence,
            }
          : x,
      ),
    );
    setEditing(null);
  };

  if (phase === 'parsing') return <Spinner message={`Parsing ${fileName}…`} />;

  if (phase !== 'review' || !result)
    return (
      <div className={styles.idle}>
        <FileText className={styles.bigIcon} aria-hidden="true" />
        <p className={styles.hint}>{HINT}</p>
        {error ? (
          <p className={styles.error} role="alert">
            {error}
          </p>
        ) : null}
        <KitButton onClick={() => void choose()}>Choose Document</KitButton>
      </div>
    );

  const sections = filled(result);
  const count = sections.reduce((n, s) => n + s.questions.length, 0);
  return (
    <div className={styles.review}>
      <div className={styles.reviewHead}>
        <p className={styles.fileName}>
          <FileText aria-hidden="true" size={16} /> {fileName}
        </p>
        <p className={styles.summary}>{summaryLine(result)}</p>
        <KitButton kind="ghost" onClick={dropReview}>
          Choose a different document
        </KitButton>
      </div>
      {sections.map((s: ImportSection) => (
        <section
          key={s.id}
          className={styles.reviewSection}
          aria-label={s.name || 'Untitled section'}
        >
          <h3 className={styles.sectionTitle}>
            {s.name ? titleCase(s.name) : 'Untitled section'}{' '}
            <span className={styles.type}>({titleCase(String(s.type).replace('_', ' '))})</span>
          </h3>
          <QuestionList
            questions={s.questions}
            sectionName={s.name || 'Untitled section'}
            onEdit={(q) => setEditing(q as ImportQuestion)}
            onDelete={(q) => changeQuestions((qs) => qs.filter((x) => x.id !== q.id))}
          />
        </section>
      ))}
      <div className={styles.footer}>
        <KitButton
          kind="ghost"
          onClick={() => {
            removeImportDraft(storage, draftKey);
            onCancel();
          }}
        >
          Cancel
        </KitButton>
        <KitButton
          disabled={count === 0}
          onClick={() => {
            onConfirm(withoutReviewMarks(sections));
            removeImportDraft(storage, draftKey);
          }}
        >
          {`Import ${counted(count, 'Question')}`}
        </KitButton>
      </div>
      {editing ? (
        <QuestionForm
          question={editing}
          sections={result.sections}
          number={questionNumber(result.sections, editing.id)}
          onClose={() => setEditing(null)}
          onSave={saveEdited}
        />
      ) : null}
    </div>
  );
}
