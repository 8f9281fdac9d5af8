// "Week <n>": the week's topic rows, objective, activities, resources and status. An editable
// week takes the advisory lock while open (renewed while the form has unsaved changes) and lets
// it go on closing; the editor stays open when a save is refused, so nothing typed is lost.
import { useEffect, useMemo, useRef, useState } from 'react';
import { KitButton, KitField, KitInput, KitModal, KitSelect, KitTextArea } from '@/ui/kit';
import { lockNotice, type SchemeWeek, type TopicRef } from '../scheme/schemeModel';
import { formOf, hasUnsavedChanges, WEEK_STATUSES, type WeekForm } from '../scheme/weekForm';
import { TopicSearch } from './TopicSearch';
import styles from './Scheme.module.css';

export const LOCK_RENEW_MS = 120_000;

const HELP =
  'Pick an existing topic or type a new one — new topics are shared with your co-teacher right away, and become standard for next term once admin approves this scheme. Most subjects need only one topic per week; add a strand row for subjects like English Studies that cover several parallel strands (Grammar, Reading & Comprehension, ...) in the same week.';

export interface WeekEditorProps {
  week: SchemeWeek;
  editable: boolean;
  online: boolean;
  saving: boolean;
  me: string | null;
  canSearch: boolean;
  searchTopics: (text: string) => Promise<TopicRef[]>;
  createTopic: (title: string) => Promise<TopicRef | null>;
  acquireLock: (weekId: string) => unknown;
  releaseLock: (weekId: string) => unknown;
  onSave: (form: WeekForm, baseVersion: number) => Promise<boolean>;
  onClose: () => void;
}

export function WeekEditor(props: WeekEditorProps) {
  const { week, editable, online, saving, me, onClose } = props;
  // The week as it stood when the editor opened: the base of the save and of the lock notice.
  const [opened] = useState(() => ({ week, form: formOf(week), at: Date.now() }));
  const [form, setForm] = useState<WeekForm>(opened.form);
  const [resource, setResource] = useState('');
  const unsaved = useMemo(() => hasUnsavedChanges(opened.form, form), [opened.form, form]);
  const lockTools = useRef(props);
  lockTools.current = props;

  useEffect(() => {
    if (!editable) return;
    const id = opened.week.id;
    void lockTools.current.acquireLock(id);
    return () => void lockTools.current.releaseLock(id);
  }, [editable, opened.week.id]);

  useEffect(() => {
    if (!editable || !unsaved) return;
    const timer = setInterval(
      () => void lockTools.current.acquireLock(opened.week.id),
      LOCK_RENEW_MS,
    );
    return () => clearInterval(timer);
  }, [editable, unsaved, opened.week.id]);

  const notice = lockNotice(opened.week, me, opened.at);
  const several = form.rows.length > 1;
  const setRow = (i: number, patch: Partial<WeekForm['rows'][number]>) =>
    setForm((f) => ({ ...f, rows: f.rows.map((r, j) => (j === i ? { ...r, ...patch } : r)) }));
  const addResource = () => {
    const text = resource.trim();
    if (!text) return;
    setForm((f) => ({ ...f, resources: [...f.resources, text] }));
    setResource('');
  };
  const disabled = !editable || saving;

  return (
    <KitModal
      title={`Week ${week.weekNumber}`}
      onClose={onClose}
      saving={saving}
      saveLabel={online ? 'Save Week' : 'Save (Queue Offline)'}
      onSave={
        editable
          ? () => {
              void props.onSave(form, opened.week.version).then((saved) => {
                if (saved) onClose();
              });
            }
          : undefined
      }
    >
      <div className={styles.rows}>
        {!editable ? (
          <p className={styles.notice}>
            This week isn&apos;t editable right now — the scheme is either awaiting admin approval,
            already approved, or this week wasn&apos;t flagged for revision.
          </p>
        ) : null}
        {editable && !online ? (
          <p className={styles.notice}>
            You&apos;re offline — your edit will be queued and sent when you reconnect.
          </p>
        ) : null}
        {notice ? <p className={styles.notice}>{notice}</p> : null}
        <fieldset className={styles.rows}>
          <legend className={styles.muted}>{several ? 'Topics (by strand)' : 'Topic'}</legend>
          {form.rows.map((row, i) => (
            <div
              key={i}
              className={`${styles.topicRow} ${several || row.strand ? '' : styles.topicRowSingle}`}
            >
              {several || row.strand ? (
                <KitInput
                  aria-label={`Strand ${i + 1}`}
                  placeholder="Strand (e.g. Grammar)"
                  value={row.strand}
                  disabled={disabled}
                  onChange={(e) => setRow(i, { strand: e.target.value })}
                />
              ) : null}
              <TopicSearch
                label={several ? `Topic ${i + 1}` : 'Topic'}
                value={row.topic}
                disabled={disabled}
                canSearch={props.canSearch}
                search={props.searchTopics}
                create={props.createTopic}
                onPick={(topic) => setRow(i, { topic })}
              />
              {several ? (
                <button
                  type="button"
                  className={styles.iconButton}
                  title="Remove strand"
                  aria-label="Remove strand"
                  disabled={disabled}
                  onClick={() => setForm((f) => ({ ...f, rows: f.rows.filter((_, j) => j !== i) }))}
                >
                  ×
                </button>
              ) : null}
            </div>
          ))}
          {editable ? (
            <div>
              <KitButton
                kind="ghost"
                disabled={disabled}
                onClick={() =>
                  setForm((f) => ({ ...f, rows: [...f.rows, { strand: '', topic: null }] }))
                }
              >
                + Add another strand
              </KitButton>
            </div>
          ) : null}
          <p className={styles.muted}>{HELP}</p>
        </fieldset>
        <KitField label="Objective (optional override)">
          <KitTextArea
            value={form.objective}
            disabled={disabled}
            placeholder={
              form.rows[0]?.topic?.objective || "Uses the topic's default objective if left blank"
            }
            onChange={(e) => setForm((f) => ({ ...f, objective: e.target.value }))}
          />
        </KitField>
        <KitField label="Activities">
          <KitTextArea
            value={form.activities}
            disabled={disabled}
            placeholder="What will students do this week?"
            onChange={(e) => setForm((f) => ({ ...f, activities: e.target.value }))}
          />
        </KitField>
        <div className={styles.rows}>
          <span className={styles.muted}>Resources</span>
          <ul className={styles.resources}>
            {form.resources.map((r, i) => (
              <li key={`${r}-${i}`} className={styles.chip}>
                {r}
                {editable ? (
                  <button
                    type="button"
                    className={styles.iconButton}
                    aria-label={`Remove ${r}`}
                    disabled={disabled}
                    onClick={() =>
                      setForm((f) => ({ ...f, resources: f.resources.filter((_, j) => j !== i) }))
                    }
                  >
                    ×
                  </button>
                ) : null}
              </li>
            ))}
          </ul>
          {editable ? (
            <div className={styles.addRow}>
              <KitInput
                aria-label="Link or reference"
                placeholder="Link or reference"
                value={resource}
                disabled={disabled}
                onChange={(e) => setResource(e.target.value)}
                onKeyDown={(e) => {
                  if (e.key === 'Enter') {
                    e.preventDefault();
                    addResource();
                  }
                }}
              />
              <KitButton kind="ghost" disabled={disabled} onClick={addResource}>
                Add
              </KitButton>
            </div>
          ) : null}
        </div>
        {editable ? (
          <KitField label="Status">
            <KitSelect
              value={form.status}
              disabled={disabled}
              options={WEEK_STATUSES}
              onChange={(e) => setForm((f) => ({ ...f, status: e.target.value }))}
            />
          </KitField>
        ) : null}
      </div>
    </KitModal>
  );
}
