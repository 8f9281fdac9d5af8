// The figures over the administrators' list of mid-term reports. A report the class teacher
// has not yet submitted may be generated or a draft: both count as not yet submitted.
type Counts = (report: { status: string }) => boolean;

const inStatus =
  (...statuses: string[]): Counts =>
  (report) =>
    statuses.includes(report.status);

export const MID_TERM_STATS: readonly (readonly [string, Counts])[] = [
  ['Total', () => true],
  ['Not yet submitted', inStatus('AUTO_GENERATED', 'DRAFT')],
  ['Submitted', inStatus('SUBMITTED')],
  ['Reviewed', inStatus('REVIEWED')],
  ['Acknowledged', inStatus('ACKNOWLEDGED')],
];
