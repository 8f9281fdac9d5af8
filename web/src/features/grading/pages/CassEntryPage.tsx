// The teacher's Scores page: a class's CASS marks for one subject and term, with live totals,
// saving to the server, filling a component from assignment marks, and the score sheet.
import { useMemo, useState } from 'react';
import { READING_CASS_RULES, useCassScoreRules } from '@/ui/grades';
import {
  KitButton,
  KitField,
  KitPage,
  KitSelect,
  KitTable,
  KitTextArea,
  KitToolbar,
  type KitColumn,
  type KitOption,
  useNotify,
} from '@/ui/kit';
import { useIsOnline } from '@/ui/data/onlineFlag';
import {
  applyProposals,
  gridIsDirty,
  rowTotal,
  saveEntries,
  studentName,
  totalText,
  type GridRow,
} from '../cassGrid';
import { fillSummary, publishedNotice } from '../cassTexts';
import { ScoreCell } from '../components/ScoreCell';
import { FillFromAssignmentsDialog } from '../components/FillFromAssignmentsDialog';
import { SheetExports } from '../components/SheetExports';
import { useCassChoices } from '../hooks/useCassChoices';
import { useCassGrid } from '../hooks/useCassGrid';
import styles from './CassEntryPage.module.css';

export const NOT_CURRENT = "This isn't the current term, so these grades are read-only.";
export const TYPE_HINT =
  'Type a mark, A for absent or E for excused. How an absent, excused or missing score counts in the total is set by the school admin.';
export const TEST_HINT =
  "Shaded scores come from the students' own tests and can't be typed over. Change them by reviewing the test.";
export const DIRTY_HINT = 'Save your changes to download or print these scores.';

function Choice({
  label,
  value,
  options,
  none,
  onChange,
}: {
  label: string;
  value: string;
  options: readonly KitOption[];
  none: string;
  onChange: (value: string) => void;
}) {
  return (
    <KitField label={label}>
      <KitSelect
        value={value}
        options={options}
        placeholder={options.length ? undefined : none}
        onChange={(e) => onChange(e.target.value)}
      />
    </KitField>
  );
}

export function CassEntryPage() {
  const choices = useCassChoices();
  const online = useIsOnline();
  const rules = useCassScoreRules(choices.schoolId);
  const { components } = choices;
  const choice =
    choices.schoolId && choices.level !== null && choices.subjectId && choices.termId
      ? {
          school: choices.schoolId,
          level: choices.level,
          subject: choices.subjectId,
          term: choices.termId,
        }
      : null;
  const grid = useCassGrid(choice);
  const [filling, setFilling] = useState(false);
  const notify = useNotify();

  const busy = grid.loading || grid.saving;
  const editable = grid.loaded && grid.isCurrentTerm && !busy;
  const isLocked = (row: GridRow) => !grid.isCurrentTerm || grid.published.has(row.student.id);
  const dirty = gridIsDirty(grid.rows, grid.saved);
  const publishedCount = grid.rows.filter((r) => grid.published.has(r.student.id)).length;
  const anyFromTest = grid.rows.some((r) => components.some((c) => r.fromTest[c.id]));
  const outOf = components.reduce((sum, c) => sum + c.percentage, 0);

  const totals = useMemo(
    () => new Map(grid.rows.map((r) => [r.student.id, rowTotal(r, components, rules)])),
    [grid.rows, components, rules],
  );

  const columns: KitColumn<GridRow>[] = [
    { head: 'SN', width: '3rem', cell: (row) => grid.rows.indexOf(row) + 1 },
    {
      head: 'Student',
      cell: (row) => (
        <span className={styles.student}>
          {studentName(row.student)}
          {row.student.studentId ? (
            <span className={styles.sub}>{row.student.studentId}</span>
          ) : null}
        </span>
      ),
    },
    ...components.map(
      (c): KitColumn<GridRow> => ({
        head: (
          <span className={styles.centred}>
            {c.name}
            <span className={styles.outOf}>out of {c.percentage}</span>
          </span>
        ),
        width: '7rem',
        cell: (row) => (
          <span className={styles.centred}>
            <ScoreCell
              label={`${c.name} for ${studentName(row.student)}`}
              percentage={row.scores[c.id]}
              status={row.status[c.id]}
              weight={c.percentage}
              fromTest={!!row.fromTest[c.id]}
              disabled={!editable || isLocked(row)}
              onChange={(update) => change(row.student.id, (r) => update(r, c.id))}
            />
          </span>
        ),
      }),
    ),
    {
      head: (
        <span className={styles.centred}>
          Total
          <span className={styles.outOf}>out of {outOf}</span>
        </span>
      ),
      width: '6rem',
      cell: (row) => (
        <span
          className={`${styles.centred} ${styles.total}`}
          aria-label={`Total for ${studentName(row.student)}`}
        >
          {totalText(totals.get(row.student.id) ?? null)}
        </span>
      ),
    },
    {
      head: 'Comment',
      cell: (row) => (
        <KitTextArea
          rows={1}
          aria-label={`Comment for ${studentName(row.student)}`}
          value={row.comment}
          disabled={!editable || isLocked(row)}
          onChange={(e) => change(row.student.id, (r) => ({ ...r, comment: e.target.value }))}
        />
      ),
    },
  ];

  const change = (studentId: string, update: (row: GridRow) => GridRow) =>
    grid.setRows((rows) => rows.map((r) => (r.student.id === studentId ? update(r) : r)));

  const save = () =>
    grid.save(
      saveEntries(
        grid.rows,
        grid.saved,
        components,
        { subject: choices.subjectId, term: choices.termId },
        isLocked,
      ),
    );

  const notices: string[] = [];
  if (grid.loaded && !grid.isCurrentTerm) notices.push(NOT_CURRENT);
  if (grid.loaded && grid.isCurrentTerm && publishedCount > 0)
    notices.push(publishedNotice(publishedCount));
  if (editable && grid.rows.length > 0) notices.push(TYPE_HINT);
  if (anyFromTest) notices.push(TEST_HINT);
  if (dirty && grid.rows.length > 0) notices.push(DIRTY_HINT);

  return (
    <KitPage
      title="Scores"
      hint="Continuous assessment scores for one class, subject and term."
      actions={
        <>
          <KitButton kind="ghost" onClick={grid.reset} disabled={!dirty || !editable}>
            Reset
          </KitButton>
          <KitButton
            kind="ghost"
            onClick={() => setFilling(true)}
            disabled={!editable || components.length === 0 || !online}
          >
            Fill from assignments
          </KitButton>
          <KitButton onClick={save} disabled={!dirty || !editable}>
            Save
          </KitButton>
        </>
      }
    >
      <KitToolbar>
        <Choice
          label="Session"
          value={choices.sessionId}
          options={choices.sessionOptions}
          none="No sessions yet"
          onChange={choices.chooseSession}
        />
        <Choice
          label="Term"
          value={choices.termId}
          options={choices.termOptions}
          none="No terms yet"
          onChange={choices.chooseTerm}
        />
        <Choice
          label="Subject"
          value={choices.subjectId}
          options={choices.subjectOptions}
          none="No subjects assigned"
          onChange={choices.chooseSubject}
        />
        <Choice
          label="Class"
          value={choices.level === null ? '' : String(choices.level)}
          options={choices.classOptions}
          none="No classes"
          onChange={choices.chooseLevel}
        />
        <SheetExports
          disabled={!grid.loaded || grid.saved.length === 0 || busy || dirty}
          rows={grid.saved}
          components={components}
          rules={rules}
          // The sheet's totals follow the school's own rules, so it waits for them.
          awaiting={rules.settled ? undefined : READING_CASS_RULES}
          info={choices.sheetInfo}
        />
      </KitToolbar>

      {notices.map((text) => (
        <p key={text} className={styles.notice}>
          {text}
        </p>
      ))}

      {!choice ? (
        <p className={styles.empty}>Choose a session, term, subject and class to enter scores.</p>
      ) : grid.loaded && components.length === 0 ? (
        <p className={styles.empty}>This term has no CASS components yet.</p>
      ) : grid.loaded && grid.rows.length === 0 ? (
        <p className={styles.empty}>No students in this class.</p>
      ) : !grid.loaded ? (
        <p className={styles.empty}>
          {grid.loading ? 'Loading…' : 'These scores could not be loaded.'}
        </p>
      ) : (
        <KitTable columns={columns} rows={grid.rows} rowKey={(row) => row.student.id} />
      )}

      {filling && choice ? (
        <FillFromAssignmentsDialog
          choice={choice}
          components={components}
          onClose={() => setFilling(false)}
          onProposals={(component, answer) => {
            const result = applyProposals(grid.rows, component.id, answer.proposals, isLocked);
            grid.setRows(result.rows);
            setFilling(false);
            notify(
              'success',
              fillSummary({
                filled: result.filled,
                left: result.left,
                skipped: answer.skippedStudents,
                assignments: answer.assignmentCount,
                componentName: component.name,
              }),
            );
          }}
        />
      ) : null}
    </KitPage>
  );
}
