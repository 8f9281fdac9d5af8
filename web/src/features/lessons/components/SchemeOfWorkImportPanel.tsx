// The document half of the import: the prompt, the reading, and the review of the weeks found.
import { FileUp } from 'lucide-react';
import { useState } from 'react';
import { Spinner } from '@/ui/components/Spinner';
import { KitButton, KitField, KitInput, KitTextArea } from '@/ui/kit';
import { FIRST_COLUMN_WEEK, type SchemeImport } from '../hooks/useSchemeImport';
import {
  importButtonText,
  reviewHeading,
  reviewWeeksOf,
  tableChoiceText,
  topicCount,
} from '../schemeImport/reviewWeeks';
import styles from './Scheme.module.css';
import own from './SchemeImport.module.css';

const HELP =
  'The document needs a table with a "Week" column and the topics beside it. PDF, Word (.docx), Excel and CSV files are read. A scanned or photographed PDF has no text and can\'t be read.';
const COLUMNS_HELP =
  'Only needed when the columns aren\'t found. Type the document\'s own header row, "Week" first, for example "Week,Topic,Content" or "Week,Speech Work,Grammar".';
const PDF_NOTICE =
  "A PDF's table is rebuilt from where its text sits on the page. Check each week below against the document and correct or remove anything that is wrong.";
const EMPTY_WEEK =
  'Nothing parsed for this week (non-teaching content, or a blank row) — it will be left empty by the import.';

function Prompt({ im }: { im: SchemeImport }) {
  const [columns, setColumns] = useState('');
  const [columnsError, setColumnsError] = useState<string | null>(null);
  const choose = async () => {
    const accepted = await im.chooseDocument(columns);
    setColumnsError(accepted ? null : FIRST_COLUMN_WEEK);
  };
  return (
    <div className={styles.panel}>
      {im.phase === 'error' && im.error ? (
        <p className={styles.alert} role="alert">
          {im.error}
        </p>
      ) : null}
      <p className={styles.muted}>{HELP}</p>
      <KitField label="Columns (optional)" hint={COLUMNS_HELP}>
        <KitInput
          value={columns}
          placeholder="Leave empty to find the columns from the document"
          onChange={(e) => setColumns(e.target.value)}
        />
      </KitField>
      {columnsError ? (
        <p className={styles.alert} role="alert">
          {columnsError}
        </p>
      ) : null}
      <div className={own.actions}>
        <KitButton onClick={() => void choose()}>
          <FileUp size={16} aria-hidden /> Choose PDF, Word or Excel document
        </KitButton>
      </div>
    </div>
  );
}

function Review({ im }: { im: SchemeImport }) {
  const total = topicCount(im.weeks);
  return (
    <div className={styles.panel}>
      <div className={styles.headRow}>
        <h2 className={styles.title}>{reviewHeading(im.fileName, im.weeks)}</h2>
        <KitButton kind="ghost" onClick={im.cancel}>
          Choose a different document
        </KitButton>
      </div>
      {im.tables.length > 1 ? (
        <fieldset className={own.choice}>
          <legend>This document has {im.tables.length} tables. Which one is for this term?</legend>
          {im.tables.map((table, i) => (
            <label key={i} className={own.choiceRow}>
              <input
                type="radio"
                name="scheme-table"
                checked={im.tableIndex === i}
                onChange={() => im.chooseTable(i)}
              />
              {tableChoiceText(i, i === im.tableIndex ? im.weeks : reviewWeeksOf(table))}
            </label>
          ))}
        </fieldset>
      ) : null}
      {/\.pdf$/i.test(im.fileName) ? <p className={styles.notice}>{PDF_NOTICE}</p> : null}
      <ol className={own.weeks} aria-label="Weeks found">
        {im.weeks.map((week, w) => (
          <li key={`${w}-${week.weekNumber}`} className={own.week}>
            <span className={own.weekLabel}>Week {week.weekNumber}</span>
            {week.topics.length === 0 ? (
              <p className={styles.muted}>{EMPTY_WEEK}</p>
            ) : (
              <ul className={own.topics}>
                {week.topics.map((topic, t) => (
                  <li key={t} className={own.topic}>
                    <span className={own.strand}>{topic.strand ?? ''}</span>
                    <div className={own.topicFields}>
                      <KitInput
                        aria-label={`Week ${week.weekNumber} ${topic.strand ?? 'topic'} title`}
                        value={topic.title}
                        onChange={(e) => im.editTopic(w, t, { title: e.target.value })}
                      />
                      {topic.objective !== undefined ? (
                        <KitTextArea
                          aria-label={`Week ${week.weekNumber} ${topic.strand ?? 'topic'} objective`}
                          placeholder="Objective"
                          rows={Math.min(4, topic.objective.split('\n').length)}
                          value={topic.objective}
                          onChange={(e) => im.editTopic(w, t, { objective: e.target.value })}
                        />
                      ) : null}
                    </div>
                    <button
                      type="button"
                      className={own.remove}
                      title="Remove this strand from the import"
                      aria-label="Remove this strand from the import"
                      onClick={() => im.removeTopic(w, t)}
                    >
                      ×
                    </button>
                  </li>
                ))}
              </ul>
            )}
          </li>
        ))}
      </ol>
      <div className={own.actions}>
        {!im.scheme ? (
          <span className={styles.muted}>Open a scheme above to import into it.</span>
        ) : null}
        <KitButton kind="ghost" onClick={im.cancel}>
          Cancel
        </KitButton>
        <KitButton
          busy={im.importing}
          disabled={total === 0 || !im.scheme}
          onClick={() => void im.sendImport()}
          busyLabel="Importing…"
        >
          {importButtonText(im.weeks)}
        </KitButton>
      </div>
    </div>
  );
}

export function SchemeOfWorkImportPanel({ im }: { im: SchemeImport }) {
  if (im.phase === 'parsing')
    return (
      <div className={styles.panel}>
        <Spinner message={`Parsing ${im.fileName}…`} />
      </div>
    );
  if (im.phase === 'review') return <Review im={im} />;
  return <Prompt im={im} />;
}
