// "Scheme of Work Review": schemes every co-author has signed off, approved one by one or
// together, or sent back a week at a time.
import { useState } from 'react';
import { KitBadge, KitButton, KitPage, confirmAction } from '@/ui/kit';
import { RevisionDialog } from '../components/RevisionDialog';
import {
  approvable,
  approveQuestion,
  conflictCountText,
  reviewStatusLabel,
  unresolvedText,
} from '../curriculum/schemeReview';
import { useSchemeReview } from '../hooks/useSchemeReview';
import styles from '../components/Scheme.module.css';

type Row = Record<string, unknown>;

const titleOf = (v: unknown) => (v as { title?: string } | null)?.title ?? null;

export function AdminSchemeOfWorkDashboard() {
  const r = useSchemeReview();
  const [revisionWeek, setRevisionWeek] = useState<number | null>(null);
  const ticked = r.selected.filter((id) => approvable(r.queue).includes(id));
  const scheme = r.scheme;

  const queuePanel = (
    <section className={styles.panel} aria-label="Awaiting Approval">
      <div className={styles.headRow}>
        <h2 className={styles.title}>Awaiting Approval</h2>
        <div className={styles.badges}>
          <KitButton kind="ghost" onClick={() => r.setSelected(approvable(r.queue))}>
            Select all
          </KitButton>
          <KitButton
            disabled={ticked.length === 0 || r.approvingMany}
            onClick={() => {
              void confirmAction(approveQuestion(ticked.length), { confirmLabel: 'Approve' }).then(
                (yes) => (yes ? r.approveSelected(ticked) : undefined),
              );
            }}
          >
            {r.approvingMany
              ? 'Approving…'
              : ticked.length
                ? `Approve ${ticked.length} selected`
                : 'Approve selected'}
          </KitButton>
        </div>
      </div>
      {r.queueLoading && r.queue.length === 0 ? (
        <p className={styles.muted}>Loading review queue…</p>
      ) : r.queue.length === 0 ? (
        <p className={styles.muted}>No schemes awaiting review.</p>
      ) : (
        <ul className={styles.list}>
          {r.queue.map((s) => (
            <li key={s.id} className={styles.queueRow}>
              <span className={styles.queueName}>
                {s.openConflictCount === 0 ? (
                  <input
                    type="checkbox"
                    aria-label={`Select ${s.displayName}`}
                    checked={r.selected.includes(s.id)}
                    onChange={(e) =>
                      r.setSelected((list) =>
                        e.target.checked ? [...list, s.id] : list.filter((id) => id !== s.id),
                      )
                    }
                  />
                ) : null}
                <button
                  type="button"
                  className={styles.linkButton}
                  onClick={() => void r.openScheme(s.id)}
                >
                  {s.displayName}
                </button>
              </span>
              <span className={styles.badges}>
                <span className={styles.muted}>
                  {s.completedWeeks}/{s.totalWeeks} weeks
                </span>
                {s.openConflictCount > 0 ? (
                  <KitBadge tone="bad">{conflictCountText(s.openConflictCount)}</KitBadge>
                ) : null}
              </span>
            </li>
          ))}
        </ul>
      )}
    </section>
  );

  let detail;
  if (!r.openId) detail = <p className={styles.muted}>Select a scheme from the queue to review.</p>;
  else if (!scheme) detail = <p className={styles.muted}>Loading weeks…</p>;
  else {
    const pending = scheme.status === 'PENDING_ADMIN_APPROVAL';
    const blocked = pending && scheme.openConflictCount > 0;
    detail = (
      <section className={styles.panel} aria-label={scheme.displayName}>
        <div className={styles.headRow}>
          <h2 className={styles.title}>{scheme.displayName}</h2>
          <span className={styles.badges}>
            <KitBadge tone={scheme.status === 'APPROVED' ? 'ok' : 'info'}>
              {reviewStatusLabel(scheme.status)}
            </KitBadge>
            <KitButton kind="ghost" onClick={() => void r.openScheme(null)}>
              Close
            </KitButton>
          </span>
        </div>
        <div className={styles.headRow}>
          <span className={styles.muted}>
            {scheme.completedWeeks} of {scheme.totalWeeks} weeks completed
          </span>
          {pending ? (
            <span className={styles.badges}>
              {blocked ? (
                <span className={styles.muted}>{unresolvedText(scheme.openConflictCount)}</span>
              ) : null}
              <KitButton disabled={blocked || r.approving} onClick={() => void r.approveOpen()}>
                {blocked
                  ? 'Resolve Conflicts First'
                  : r.approving
                    ? 'Approving…'
                    : 'Approve Scheme'}
              </KitButton>
            </span>
          ) : (
            <span className={styles.muted}>
              {scheme.status === 'APPROVED'
                ? 'Approved. The teachers have been told.'
                : 'Sent back to the teachers for changes.'}
            </span>
          )}
        </div>
        {r.detailLoading && r.weeks.length === 0 ? (
          <p className={styles.muted}>Loading weeks…</p>
        ) : r.weeks.length === 0 ? (
          <p className={styles.muted}>This scheme has no weeks yet.</p>
        ) : (
          <ul className={styles.grid}>
            {r.weeks.map((w: Row) => {
              const resources = Array.isArray(w.resources) ? (w.resources as string[]) : [];
              const topic = w.topic as { title?: string; status?: string } | null;
              return (
                <li key={String(w.id)}>
                  <article className={styles.card} aria-label={`Week ${String(w.weekNumber)}`}>
                    <span className={styles.cardHead}>
                      Week {String(w.weekNumber)}
                      {topic?.status === 'PENDING_REVIEW' ? (
                        <KitBadge tone="info">New Entry</KitBadge>
                      ) : null}
                    </span>
                    <span>
                      <strong>Topic</strong> {titleOf(topic) ?? '—'}
                    </span>
                    {w.objective ? (
                      <span>
                        <strong>Objective</strong> {String(w.objective)}
                      </span>
                    ) : null}
                    {w.activities ? (
                      <span>
                        <strong>Activities</strong> {String(w.activities)}
                      </span>
                    ) : null}
                    {resources.length ? (
                      <span>
                        <strong>Resources</strong> {resources.join(' · ')}
                      </span>
                    ) : null}
                    <KitButton
                      kind="ghost"
                      onClick={() => setRevisionWeek(Number(w.weekNumber) || 1)}
                    >
                      Request Revision
                    </KitButton>
                  </article>
                </li>
              );
            })}
          </ul>
        )}
      </section>
    );
  }

  return (
    <KitPage title="Scheme of Work Review">
      <div className={styles.page}>
        {queuePanel}
        {detail}
      </div>
      {revisionWeek !== null && scheme ? (
        <RevisionDialog
          week={revisionWeek}
          totalWeeks={scheme.totalWeeks}
          sending={r.sending}
          onClose={() => setRevisionWeek(null)}
          onSend={(week, comment) => {
            void r.requestRevision(week, comment).then((sent) => {
              if (sent) setRevisionWeek(null);
            });
          }}
        />
      ) : null}
    </KitPage>
  );
}
