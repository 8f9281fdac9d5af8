// The students whose score puts them in the medium or high band, highest first, each with the
// reasons behind the score. The score is the local database's, so the list works offline; only
// the weights, the app-activity copy and the engagement overview come from the server.
import { useApolloClient } from '@apollo/client';
import { ChevronDown, ChevronRight } from 'lucide-react';
import { useEffect, useMemo, useState, type KeyboardEvent } from 'react';
import { GET_ENGAGEMENT_OVERVIEW } from '@/sync/operations/engagementDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import type { GetEngagementOverviewAnswer } from '@/sync/answers.generated';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitPage, useSchoolId } from '@/ui/kit';
import { RiskBadge, useStudentEngagementCache } from '../risk';
import { displayName } from '@tvh/common/naming/personName';
import { useRiskWeights } from '@/ui/riskWeights/useRiskWeights';
import { useSessions } from '@/ui/sessions/useSessions';
import { FALLBACK_WEIGHTS } from '../model/riskDetails';
import { RiskDetails, type RiskRow } from '../components/RiskDetails';
import cards from '../components/cardList.module.css';
import styles from '../components/atRisk.module.css';

interface SummaryRow extends RiskRow {
  studentExternalId?: string | null;
  firstName?: string | null;
  lastName?: string | null;
  className?: string | null;
  totalRiskScore: number;
  riskBand: string;
}

type Disengaged = NonNullable<
  NonNullable<GetEngagementOverviewAnswer['engagementOverview']>['disengaged']
>[number] & { studentId: string };

const FLAGGED = new Set(['HIGH', 'MEDIUM']);

function useDisengaged(schoolId: string | null) {
  const client = useApolloClient();
  const [byStudent, setByStudent] = useState<Map<string, Disengaged>>(new Map());
  useEffect(() => {
    if (!schoolId) return;
    let live = true;
    queryOrThrow(client, GET_ENGAGEMENT_OVERVIEW, { schoolId })
      .then((data) => {
        const list = data.engagementOverview?.disengaged ?? [];
        // A row is matched by its student, so one without a student adds nothing.
        const rows = list.flatMap((d) => (d?.studentId ? [{ ...d, studentId: d.studentId }] : []));
        if (live) setByStudent(new Map(rows.map((d) => [d.studentId, d])));
      })
      // The overview only adds a note to a row; the list stands without it.
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [client, schoolId]);
  return byStudent;
}

function appUseNote(d: Disengaged | undefined): string | null {
  if (!d) return null;
  return d.lastActiveDay
    ? `Hasn't used the student app in ${d.daysInactive} days`
    : 'Has never used the student app';
}

export function AtRiskDashboard() {
  const schoolId = useSchoolId('admin');
  const { weights, cacheWriteCount } = useRiskWeights(schoolId);
  const engagementWrites = useStudentEngagementCache(
    schoolId,
    (weights?.engagementWeight ?? 0) > 0,
  );
  const list = useLoadFromDB<SummaryRow & Record<string, unknown>>({
    store: 'student_risk_summary',
    filters: schoolId ? { schoolId } : undefined,
    enabled: Boolean(schoolId),
    orderBy: 'total_risk_score DESC',
    pageSize: 200,
  });
  const { reload } = list;
  useEffect(() => {
    if (cacheWriteCount > 0 || engagementWrites > 0) void reload();
  }, [cacheWriteCount, engagementWrites, reload]);
  const disengaged = useDisengaged(schoolId);
  const { sessions, currentSessionId } = useSessions();
  const currentTermIndex = useMemo(() => {
    const session = sessions.find((s) => s.id === currentSessionId);
    const index = session ? session.terms.findIndex((t) => t.id === session.currentTermId) : -1;
    return index >= 0 ? index : null;
  }, [sessions, currentSessionId]);
  const [open, setOpen] = useState<Set<string>>(new Set());

  const rows = list.items.filter((r) => FLAGGED.has(r.riskBand));
  const toggle = (id: string) =>
    setOpen((now) => {
      const next = new Set(now);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });
  const onKey = (e: KeyboardEvent, id: string) => {
    if (e.key !== 'Enter' && e.key !== ' ') return;
    e.preventDefault();
    toggle(id);
  };
  const barWeights = weights ?? FALLBACK_WEIGHTS;

  return (
    <KitPage
      title={
        <span className={styles.title}>
          At-Risk Students
          {rows.length > 0 ? <span className={styles.flagged}>{rows.length} flagged</span> : null}
        </span>
      }
    >
      {list.loading && list.items.length === 0 ? (
        <p className={cards.muted}>Loading…</p>
      ) : rows.length === 0 ? (
        <p className={cards.muted}>No students currently flagged as at-risk.</p>
      ) : (
        <ul className={cards.list}>
          {rows.map((r) => {
            const isOpen = open.has(r.studentId);
            const note = appUseNote(disengaged.get(r.studentId));
            return (
              <li key={r.studentId} className={cards.card}>
                <div
                  className={`${cards.head} ${styles.row}`}
                  role="button"
                  tabIndex={0}
                  aria-expanded={isOpen}
                  onClick={() => toggle(r.studentId)}
                  onKeyDown={(e) => onKey(e, r.studentId)}
                >
                  <div className={cards.who}>
                    <span className={cards.name}>
                      {displayName({
                        firstName: r.firstName,
                        lastName: r.lastName,
                        studentId: r.studentExternalId,
                      })}
                    </span>
                    <span className={cards.muted}>
                      {r.studentExternalId ?? ''}
                      {r.className ? ` · ${r.className}` : ''}
                    </span>
                    {note ? <span className={styles.note}>{note}</span> : null}
                  </div>
                  <span className={styles.score}>{r.totalRiskScore}/100</span>
                  <RiskBadge band={r.riskBand} />
                  {isOpen ? (
                    <ChevronDown size={16} aria-hidden />
                  ) : (
                    <ChevronRight size={16} aria-hidden />
                  )}
                </div>
                {isOpen ? (
                  <RiskDetails row={r} weights={barWeights} currentTermIndex={currentTermIndex} />
                ) : null}
              </li>
            );
          })}
        </ul>
      )}
    </KitPage>
  );
}
