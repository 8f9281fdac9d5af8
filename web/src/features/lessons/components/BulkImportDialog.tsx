// "Bulk Import Curriculum Topics": rows typed or read from a .csv file, one topic a line.
import { useState } from 'react';
import { csvText } from '@/ui/csv/csvText';
import { KitField, KitModal, KitSelect, KitTextArea, type KitOption } from '@/ui/kit';
import { counted } from '@tvh/common/naming/counted';
import {
  importProblem,
  TOPIC_IMPORT_ROWS_MAX,
  TOPIC_TITLE_MAX,
} from '@tvh/common/lessons/curriculumTopicLimits';
import { bulkTopicRows, type BulkTopicRow } from '../curriculum/bulkTopicRows';
import styles from './Scheme.module.css';

export function BulkImportDialog({
  subjects,
  grades,
  onImport,
  onClose,
}: {
  subjects: readonly KitOption[];
  grades: readonly KitOption[];
  onImport: (t: {
    subject: string;
    classGrade: number;
    topics: BulkTopicRow[];
  }) => Promise<boolean>;
  onClose: () => void;
}) {
  const [subject, setSubject] = useState('');
  const [grade, setGrade] = useState('');
  const [text, setText] = useState('');
  const [importing, setImporting] = useState(false);
  const rows = bulkTopicRows(text);
  // The server refuses these too; said here, nothing is sent that it would refuse.
  const problem = importProblem(rows);
  return (
    <KitModal
      title="Bulk Import Curriculum Topics"
      onClose={onClose}
      saving={importing}
      saveLabel={`Import ${rows.length}`}
      savingLabel="Importing…"
      canSave={!!subject && grade !== '' && rows.length > 0 && !problem}
      onSave={() => {
        setImporting(true);
        void onImport({ subject, classGrade: Number(grade), topics: rows })
          .then((done) => {
            if (done) onClose();
          })
          .finally(() => setImporting(false));
      }}
    >
      <div className={styles.rows}>
        <p className={styles.muted}>
          Imported topics are added as APPROVED — they skip review and appear in teachers&apos;
          dropdowns immediately. Use one row per topic, format: title, objective. A header row with
          title as the first column is detected and skipped.
        </p>
        <p className={styles.muted}>
          {`At most ${TOPIC_IMPORT_ROWS_MAX.toLocaleString('en-GB')} rows per import, each title at most ${TOPIC_TITLE_MAX} characters.`}
        </p>
        <KitField label="Subject">
          <KitSelect
            value={subject}
            placeholder="Select subject"
            options={subjects}
            onChange={(e) => setSubject(e.target.value)}
          />
        </KitField>
        <KitField label="Grade">
          <KitSelect
            value={grade}
            placeholder="Select grade"
            options={grades}
            onChange={(e) => setGrade(e.target.value)}
          />
        </KitField>
        <KitField label="Upload .csv (or paste below)">
          <input
            type="file"
            accept=".csv,text/csv"
            onChange={(e) => {
              const file = e.target.files?.[0];
              if (file)
                void file
                  .arrayBuffer()
                  .then((bytes) => csvText(new Uint8Array(bytes)))
                  .then(setText);
            }}
          />
        </KitField>
        <KitField label="CSV content">
          <KitTextArea
            rows={8}
            value={text}
            placeholder="title, objective"
            onChange={(e) => setText(e.target.value)}
          />
        </KitField>
        <p className={styles.muted}>{`${counted(rows.length, 'valid row')} ready to import.`}</p>
        {problem ? (
          <p role="alert" className={styles.alert}>
            {problem}
          </p>
        ) : null}
      </div>
    </KitModal>
  );
}
