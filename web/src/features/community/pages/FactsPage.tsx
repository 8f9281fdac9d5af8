// The school's own Fact or Fiction statements, played alongside the built-in ones. Teachers'
// statements arrive unpublished and wait here. Read from and saved to the server only.
import { useState } from 'react';
import {
  CREATE_SCHOOL_FACT,
  DELETE_SCHOOL_FACT,
  GET_SCHOOL_FACTS,
  SET_SCHOOL_FACT_PUBLISHED,
  UPDATE_SCHOOL_FACT,
} from '../api/engagementDocuments';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { KitBadge, KitButton, KitPage, KitTable } from '@/ui/kit';
import { FactForm, levelText, type SchoolFact } from '../engagement/FactForm';
import { RowActions } from '../engagement/listPieces';
import { useRecordActions } from '../engagement/useRecordActions';
import { useServerRead } from '../engagement/useServerRead';
import styles from '../engagement/engagement.module.css';

export function FactsPage() {
  const send = useToastedMutation();
  const facts = useServerRead(GET_SCHOOL_FACTS, (d) => (d.schoolFacts ?? []) as SchoolFact[]);
  const [editing, setEditing] = useState<SchoolFact | null>(null);
  const actions = useRecordActions(
    { create: CREATE_SCHOOL_FACT, update: UPDATE_SCHOOL_FACT, remove: DELETE_SCHOOL_FACT },
    { created: 'Statement added.', updated: 'Statement updated.', deleted: 'Statement deleted.' },
    facts.schoolId,
    facts.reload,
  );
  const waiting = (facts.data ?? []).filter((f) => !f.isPublished).length;

  const publish = async (f: SchoolFact, isPublished: boolean, isPublic: boolean) => {
    // A statement is listed only once the school's read has answered.
    const { schoolId } = facts;
    if (!schoolId) return;
    const done = await send(SET_SCHOOL_FACT_PUBLISHED, {
      schoolId,
      id: f.id,
      isPublished,
      isPublic,
    });
    if (done) facts.reload();
  };

  return (
    <KitPage
      title="Fact or Fiction"
      hint="Your school's own true/false statements, played alongside the built-in ones. Teachers' statements wait here until you publish them."
    >
      {waiting > 0 ? <KitBadge tone="warn">{`${waiting} waiting`}</KitBadge> : null}
      <FactForm
        key={editing?.id ?? 'new'}
        fact={editing}
        onSave={(input) => actions.save(editing?.id ?? null, input)}
        onCancel={() => setEditing(null)}
      />
      {facts.error ? <p role="alert">{facts.error}</p> : null}
      <KitTable<SchoolFact>
        rows={facts.data ?? []}
        state={{ loading: facts.loading }}
        empty="No statements yet."
        columns={[
          {
            head: 'Statement',
            cell: (f) => (
              <div>
                {f.statement}
                {f.explanation ? <div className={styles.muted}>{f.explanation}</div> : null}
              </div>
            ),
          },
          { head: 'Answer', cell: (f) => (f.isTrue ? 'Fact' : 'Fiction') },
          { head: 'For', cell: (f) => levelText(f.level) },
          {
            head: 'Status',
            cell: (f) => (
              <KitBadge tone={f.isPublished ? 'ok' : 'warn'}>
                {f.isPublished ? 'Live' : 'Waiting'}
              </KitBadge>
            ),
          },
          { head: 'Shared', cell: (f) => (f.isPublic ? 'Other schools too' : 'This school only') },
          {
            head: '',
            cell: (f) => (
              <span className={styles.actions}>
                <KitButton kind="ghost" onClick={() => void publish(f, !f.isPublished, f.isPublic)}>
                  {f.isPublished ? 'Unpublish' : 'Publish'}
                </KitButton>
                <KitButton kind="ghost" onClick={() => void publish(f, f.isPublished, !f.isPublic)}>
                  {f.isPublic ? 'Keep to school' : 'Share'}
                </KitButton>
                <RowActions
                  onEdit={() => setEditing(f)}
                  onDelete={() =>
                    void actions.remove(
                      f.id,
                      `Delete statement? “${f.statement}” will no longer be shown to students.`,
                    )
                  }
                />
              </span>
            ),
          },
        ]}
      />
    </KitPage>
  );
}
