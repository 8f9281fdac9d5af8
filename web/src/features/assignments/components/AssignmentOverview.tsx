// The assignment as its students read it, with the answer key: description, instructions,
// resources and every question with its lettered options and the right one marked.
import { RenderHTML } from '@/ui/richtext';
import { OPTION_LETTERS } from '../model/assignmentQuestions';
import { readableHtml } from '../model/readableHtml';
import { ResourceLink } from './ResourceLink';
import styles from './AssignmentOverview.module.css';

/* eslint-disable @typescript-eslint/no-explicit-any -- the server's answer is loose JSON */
type Loose = Record<string, any>;

// Only pictures the page can show without running anything: web addresses and inline images.
const SHOWN_IMAGE = /^(https?:|data:image\/)/i;

const plain = (v: unknown) =>
  String(v ?? '')
    .replace(/<[^>]*>/g, '')
    .trim();

/** The option's letter: A to D, then on through the alphabet for a longer list. */
const letterOf = (i: number) => OPTION_LETTERS[i] ?? String.fromCharCode(65 + i);

const optionText = (o: unknown): string =>
  typeof o === 'string' ? o : String((o as Loose | null)?.option ?? '');

export function isRightOption(q: Loose, option: unknown): boolean {
  const text = plain(optionText(option));
  return text !== '' && text === plain(q.answer);
}

function QuestionOptions({ q, number }: { q: Loose; number: number }) {
  const options: unknown[] = Array.isArray(q.options) ? q.options : [];
  if (options.length === 0) return null;
  return (
    <ol className={styles.options} aria-label={`Options of question ${number}`}>
      {options.map((o, i) => {
        const right = isRightOption(q, o);
        const image = typeof o === 'object' && o ? String((o as Loose).image ?? '') : '';
        return (
          <li
            key={i}
            className={right ? `${styles.option} ${styles.right}` : styles.option}
            aria-current={right ? 'true' : undefined}
            title={right ? 'Correct answer' : undefined}
          >
            <span className={styles.letter}>{letterOf(i)}.</span>
            {SHOWN_IMAGE.test(image) ? (
              <img className={styles.optionImage} src={image} alt={`Option ${letterOf(i)}`} />
            ) : null}
            <RenderHTML text={readableHtml(optionText(o))} />
          </li>
        );
      })}
    </ol>
  );
}

export function AssignmentOverview({ assignment: a }: { assignment: Loose }) {
  const instructions: string[] = Array.isArray(a.instructions) ? a.instructions : [];
  const resources: Loose[] = Array.isArray(a.resources) ? a.resources : [];
  const questions: Loose[] = Array.isArray(a.questions) ? a.questions : [];
  return (
    <div className={styles.overview}>
      {a.description ? (
        <section>
          <h2 className={styles.heading}>Description</h2>
          <p>{a.description}</p>
        </section>
      ) : null}
      {instructions.length ? (
        <section>
          <h2 className={styles.heading}>Instructions</h2>
          <ol className={styles.list}>
            {instructions.map((line, i) => (
              <li key={i}>{line}</li>
            ))}
          </ol>
        </section>
      ) : null}
      {resources.length ? (
        <section>
          <h2 className={styles.heading}>Resources</h2>
          <ul className={styles.resources} aria-label="Resources">
            {resources.map((r, i) => (
              <li key={i}>
                📎 <ResourceLink resource={{ name: r.name ?? '', url: r.url ?? '' }} />
              </li>
            ))}
          </ul>
        </section>
      ) : null}
      <section>
        <h2 className={styles.heading}>Questions ({questions.length})</h2>
        <ol className={styles.questions}>
          {questions.map((q, i) => (
            <li key={q.id ?? i} className={styles.question} aria-label={`Question ${i + 1}`}>
              <div className={styles.questionHead}>
                <RenderHTML text={readableHtml(q.question)} />
                <span className={styles.points}>{Number(q.points) || 1}pt</span>
              </div>
              <QuestionOptions q={q} number={i + 1} />
            </li>
          ))}
        </ol>
      </section>
    </div>
  );
}
