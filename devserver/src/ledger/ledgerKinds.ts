// Which records the ledger follows, what each change is called, and which fields it compares.

export interface LedgerKind {
  /** The record's model name, as history buttons ask for it. */
  model: string;
  /** The filter group its entries belong to. */
  group: string;
  /** Action for a new record, a changed one and a removed one; null when not recorded. */
  created: string | null;
  changed: string;
  removed: string;
  /** Field → label, compared between before and after. */
  fields: Readonly<Record<string, string>>;
  /** Only these fields make a change worth an entry (all compared fields when absent). */
  onlyWhen?: readonly string[];
}

/** A report counts when its status moves: created, reviewed, published, sent. */
function reportKind(model: string): LedgerKind {
  return {
    model,
    group: 'REPORTS',
    created: 'REPORT_CREATED',
    changed: 'REPORT_STATUS_CHANGED',
    removed: 'REPORT_DELETED',
    fields: { status: 'Status', sentToParents: 'Sent to parents' },
    onlyWhen: ['status'],
  };
}

/** Of a staff record, only what it is allowed to do. */
function staffKind(model: string): LedgerKind {
  return {
    model,
    group: 'STAFF',
    created: null,
    changed: 'PERMISSIONS_CHANGED',
    removed: 'PERMISSIONS_CHANGED',
    fields: { permissions: 'Permissions' },
    onlyWhen: ['permissions'],
  };
}

export const LEDGER_KINDS: Readonly<Record<string, LedgerKind>> = {
  grade_records: {
    model: 'GradeRecord',
    group: 'SCORES',
    created: 'SCORE_ENTERED',
    changed: 'SCORE_CHANGED',
    removed: 'SCORE_DELETED',
    fields: { percentage: 'Score', comment: 'Comment', reviewStatus: 'Review' },
  },
  disciplinary_records: {
    model: 'DisciplinaryRecord',
    group: 'DISCIPLINE',
    created: 'INCIDENT_RECORDED',
    changed: 'INCIDENT_CHANGED',
    removed: 'INCIDENT_DELETED',
    fields: {
      offense: 'Offence',
      description: 'Description',
      severity: 'Severity',
      actionTaken: 'Action taken',
      status: 'Status',
    },
  },
  payments: {
    model: 'Payment',
    group: 'PAYMENTS',
    created: 'PAYMENT_RECORDED',
    changed: 'PAYMENT_CHANGED',
    removed: 'PAYMENT_DELETED',
    fields: {
      amount: 'Amount',
      status: 'Status',
      method: 'Method',
      reversalReason: 'Reversal reason',
      reconciliationRef: 'Reconciliation',
    },
  },
  attendance: {
    model: 'Attendance',
    group: 'ATTENDANCE',
    // A first mark is the register itself; only a mark changed afterwards is accounted for.
    created: null,
    changed: 'ATTENDANCE_CHANGED',
    removed: 'ATTENDANCE_DELETED',
    fields: { status: 'Mark', reason: 'Reason' },
    onlyWhen: ['status'],
  },
  weekly_reports: reportKind('WeeklyReport'),
  mid_term_reports: reportKind('MidTermReport'),
  terminal_reports: reportKind('TerminalReport'),
  teachers: staffKind('Teacher'),
  non_teaching_staff: staffKind('NonTeachingStaff'),
  invoices: {
    model: 'Invoice',
    group: 'PAYMENTS',
    created: 'BILL_CREATED',
    changed: 'BILL_CHANGED',
    removed: 'BILL_DELETED',
    fields: { totalAmount: 'Total', adjusted: 'Set by hand', note: 'Note', dueDate: 'Due date' },
  },
  expenses: {
    model: 'Expense',
    group: 'PAYMENTS',
    created: 'EXPENSE_RECORDED',
    changed: 'EXPENSE_CHANGED',
    removed: 'EXPENSE_DELETED',
    fields: { amount: 'Amount', category: 'Category', payee: 'Payee' },
  },
  fee_structures: {
    model: 'FeeStructure',
    group: 'PAYMENTS',
    created: 'FEES_SET',
    changed: 'FEES_CHANGED',
    removed: 'FEES_CHANGED',
    fields: {
      defaults: 'Fees',
      classOverrides: 'Class fees',
      dueDate: 'Due date',
      appliedAt: 'Applied to students',
    },
  },
  scholarships: {
    model: 'Scholarship',
    group: 'PAYMENTS',
    created: 'SCHOLARSHIP_AWARDED',
    changed: 'SCHOLARSHIP_CHANGED',
    removed: 'SCHOLARSHIP_DELETED',
    fields: { name: 'Name', type: 'Type', amount: 'Amount', status: 'Status' },
  },
  continuity_incidents: {
    model: 'ContinuityIncident',
    group: 'CONTINUITY',
    created: 'CONTINUITY_STARTED',
    changed: 'CONTINUITY_CHANGED',
    removed: 'CONTINUITY_DELETED',
    fields: { title: 'Title', status: 'Status', summary: 'Summary' },
  },
};

export const ACTION_LABELS: Readonly<Record<string, string>> = {
  SCORE_ENTERED: 'Score entered',
  SCORE_CHANGED: 'Score changed',
  SCORE_CORRECTED: 'Score corrected',
  SCORE_DELETED: 'Score deleted',
  INCIDENT_RECORDED: 'Incident recorded',
  INCIDENT_CHANGED: 'Incident changed',
  INCIDENT_DELETED: 'Incident deleted',
  INCIDENT_ACKNOWLEDGED: 'Incident acknowledged',
  PAYMENT_RECORDED: 'Payment recorded',
  PAYMENT_CHANGED: 'Payment changed',
  PAYMENT_REVERSED: 'Payment reversed',
  PAYMENT_DELETED: 'Payment deleted',
  BILL_CREATED: 'Bill created',
  BILL_CHANGED: 'Bill changed',
  BILL_DELETED: 'Bill deleted',
  FEES_SET: 'Term fees set',
  FEES_CHANGED: 'Term fees changed',
  EXPENSE_RECORDED: 'Expense recorded',
  EXPENSE_CHANGED: 'Expense changed',
  EXPENSE_DELETED: 'Expense deleted',
  SCHOLARSHIP_AWARDED: 'Scholarship awarded',
  SCHOLARSHIP_CHANGED: 'Scholarship changed',
  SCHOLARSHIP_REVOKED: 'Scholarship revoked',
  SCHOLARSHIP_DELETED: 'Scholarship deleted',
  ATTENDANCE_CHANGED: 'Attendance mark changed',
  ATTENDANCE_DELETED: 'Attendance mark removed',
  REPORT_CREATED: 'Report created',
  REPORT_STATUS_CHANGED: 'Report status changed',
  REPORT_DELETED: 'Report deleted',
  PERMISSIONS_CHANGED: 'Staff permissions changed',
  CONTINUITY_STARTED: 'Continuity incident started',
  CONTINUITY_CHANGED: 'Continuity incident changed',
  CONTINUITY_DELETED: 'Continuity incident deleted',
};

export const LEDGER_GROUPS: readonly { key: string; label: string }[] = [
  { key: 'SCORES', label: 'Scores' },
  { key: 'REPORTS', label: 'Reports' },
  { key: 'DISCIPLINE', label: 'Incidents' },
  { key: 'PAYMENTS', label: 'Fees and payments' },
  { key: 'ATTENDANCE', label: 'Attendance marks' },
  { key: 'STAFF', label: 'Staff permissions' },
  { key: 'CONTINUITY', label: 'Continuity incidents' },
];

const GROUP_ACTIONS: Readonly<Record<string, readonly string[]>> = {
  SCORES: ['SCORE_ENTERED', 'SCORE_CHANGED', 'SCORE_CORRECTED', 'SCORE_DELETED'],
  REPORTS: ['REPORT_CREATED', 'REPORT_STATUS_CHANGED', 'REPORT_DELETED'],
  DISCIPLINE: [
    'INCIDENT_RECORDED',
    'INCIDENT_CHANGED',
    'INCIDENT_DELETED',
    'INCIDENT_ACKNOWLEDGED',
  ],
  PAYMENTS: [
    'PAYMENT_RECORDED',
    'PAYMENT_CHANGED',
    'PAYMENT_REVERSED',
    'PAYMENT_DELETED',
    'BILL_CREATED',
    'BILL_CHANGED',
    'BILL_DELETED',
    'FEES_SET',
    'FEES_CHANGED',
    'EXPENSE_RECORDED',
    'EXPENSE_CHANGED',
    'EXPENSE_DELETED',
    'SCHOLARSHIP_AWARDED',
    'SCHOLARSHIP_CHANGED',
    'SCHOLARSHIP_REVOKED',
    'SCHOLARSHIP_DELETED',
  ],
  ATTENDANCE: ['ATTENDANCE_CHANGED', 'ATTENDANCE_DELETED'],
  STAFF: ['PERMISSIONS_CHANGED'],
  CONTINUITY: ['CONTINUITY_STARTED', 'CONTINUITY_CHANGED', 'CONTINUITY_DELETED'],
};

export function actionsOfGroup(group: string): readonly string[] {
  return GROUP_ACTIONS[group] ?? [];
}

export function ledgerGroups() {
  return LEDGER_GROUPS.map((g) => ({
    ...g,
    actions: actionsOfGroup(g.key).map((action) => ({ action, label: ACTION_LABELS[action] })),
  }));
}
