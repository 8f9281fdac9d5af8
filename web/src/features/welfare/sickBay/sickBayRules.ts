// The sick-bay log's labels and the visit form's draft, and what a save sends.
import type { KitBadgeTone, PickedPerson } from '@/ui/kit';
import { toDateTimeLocal } from '@tvh/common/dates/formatDate';
import type { HealthVisitsAnswer } from '@/sync/answers.generated';

export type HealthVisit = HealthVisitsAnswer['healthVisits'][number];

export const VISIT_OUTCOMES: ReadonlyArray<readonly [string, KitBadgeTone]> = [
  ['RESTING', 'warn'],
  ['RETURNED_TO_CLASS', 'ok'],
  ['SENT_HOME', 'bad'],
  ['REFERRED', 'bad'],
  ['OTHER', 'muted'],
];

export const outcomeTone = (outcome: string | null): KitBadgeTone =>
  VISIT_OUTCOMES.find(([value]) => value === outcome)?.[1] ?? 'muted';

/** What the "Who" column says under the name. */
export const whoLine = (v: Pick<HealthVisit, 'patientType' | 'classLabel'>) =>
  v.patientType === 'STAFF' ? 'Staff' : v.classLabel || 'Student';

export interface VisitDraft {
  person: PickedPerson | null;
  when: string;
  temperature: string;
  complaint: string;
  treatment: string;
  medication: string;
  outcome: string;
  guardianNotified: boolean;
  notes: string;
}

export function draftOfVisit(visit: HealthVisit | null, now?: Date): VisitDraft {
  if (!visit)
    return {
      person: null,
      when: toDateTimeLocal(now),
      temperature: '',
      complaint: '',
      treatment: '',
      medication: '',
      outcome: 'RESTING',
      guardianNotified: false,
      notes: '',
    };
  return {
    person: null,
    when: toDateTimeLocal(visit.visitedAt),
    temperature:
      visit.temperature === null || visit.temperature === undefined
        ? ''
        : String(visit.temperature),
    complaint: visit.complaint ?? '',
    treatment: visit.treatment ?? '',
    medication: visit.medication ?? '',
    outcome: visit.outcome || 'RESTING',
    guardianNotified: !!visit.guardianNotified,
    notes: visit.notes ?? '',
  };
}

const readableTemperature = (text: string) => text.trim() === '' || Number.isFinite(Number(text));

/** A visit needs a complaint, a time that reads as one and, when new, the person who came in. */
export const canSaveVisit = (draft: VisitDraft, editing: boolean) =>
  draft.complaint.trim() !== '' &&
  (editing || draft.person !== null) &&
  !Number.isNaN(new Date(draft.when).getTime()) &&
  readableTemperature(draft.temperature);

/** The input a save sends; a new visit also names who came in. */
export function visitInput(draft: VisitDraft, editing: boolean): Record<string, unknown> {
  const temperature = draft.temperature.trim();
  const input: Record<string, unknown> = {
    visitedAt: new Date(draft.when).toISOString(),
    complaint: draft.complaint.trim(),
    temperature: temperature === '' ? null : Number(temperature),
    treatment: draft.treatment,
    medication: draft.medication,
    outcome: draft.outcome,
    guardianNotified: draft.guardianNotified,
    notes: draft.notes,
  };
  if (!editing && draft.person) {
    input.patientType = draft.person.kind;
    input.patientId = draft.person.id;
  }
  return input;
}

/** The "Since" filter as the read's lower bound: that day's midnight UTC, none when empty. */
export const sinceBound = (day: string) => (day ? `${day}T00:00:00.000Z` : undefined);
