// A Control Room item as the server lists it, for the dialog's page tests: a power cut in the
// exam hall, still open, that the administrator owns.
import type { OpsItem } from '@/ui/oversight/opsItemTypes';

export function powerCutItem(id: string, overrides: Partial<OpsItem> = {}): OpsItem {
  return {
    id,
    kind: 'POWER_CUT',
    kindLabel: 'Power cut',
    group: 'OPERATIONS',
    title: 'Power cut in the exam hall',
    detail: null,
    count: null,
    subjectLabel: null,
    day: null,
    target: { kind: 'MAINTENANCE', id: null },
    owner: { id: null, name: 'Admin', isAdmin: true },
    ownerSetByHand: false,
    dueAt: null,
    dueSetByHand: false,
    overdue: false,
    status: 'OPEN',
    escalationLevel: 0,
    escalationPath: [],
    fixedWhen: null,
    canMarkDone: true,
    firstDetectedAt: null,
    resolvedAt: null,
    resolvedHow: null,
    closedByName: null,
    history: [],
    ...overrides,
  };
}
