// The vote session both create paths send, and the local record an offline create keeps.

export interface NewVoteSession {
  title: string;
  description: string;
  role: string;
  decidedBy: string;
  sessionId: string;
  termId: string;
  awardId: string | null;
  /** Local date and time texts as the inputs hold them. */
  opens: string;
  closes: string;
  nominees: { id: string; model: string }[];
}

const isoOf = (local: string) => {
  const at = local ? new Date(local) : null;
  return at && Number.isFinite(at.getTime()) ? at.toISOString() : null;
};

export function sessionInputOf(s: NewVoteSession, schoolId: string | null) {
  return {
    title: s.title.trim(),
    description: s.description.trim(),
    applicableTo: [s.role],
    decidedBy: s.decidedBy,
    initiatedBy: 'ADMIN',
    status: 'PENDING',
    school: schoolId,
    session: s.sessionId || null,
    term: s.termId || null,
    voteSessionModel: s.awardId ? { id: s.awardId, model: 'Award' } : null,
    duration: { start: isoOf(s.opens), end: isoOf(s.closes) },
    nominees: s.nominees.map((nominee) => ({
      nominee,
      isSelected: false,
      isDisqualified: false,
      voteCount: 0,
    })),
  };
}

/** A ballot can open with a title, an opening time and at least two nominees. */
export const canOpen = (s: NewVoteSession) =>
  !!s.title.trim() && !!isoOf(s.opens) && s.nominees.length >= 2;
