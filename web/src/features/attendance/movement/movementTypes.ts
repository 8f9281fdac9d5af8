export interface MovementRequest {
  id: string;
  kind: string;
  status: string;
  reason: string | null;
  leaveAt: string | null;
  returnBy: string | null;
  staffId: string;
  staffName: string | null;
  staffType: string | null;
  movementLogId: string | null;
  movementEvent: string | null;
  movementAt: string | null;
  reviewNote: string | null;
  reviewedAt: string | null;
  reviewedByName: string | null;
  createdAt: string | null;
  canReview: boolean | null;
}

export interface MovementEntry {
  id: string;
  eventType: string;
  timestamp: string;
  distance: number | null;
  excuseReason: string | null;
  approvalRequest: Pick<
    MovementRequest,
    'id' | 'kind' | 'status' | 'reviewNote' | 'reviewedByName'
  > | null;
  staff?: {
    id: string;
    firstName: string | null;
    lastName: string | null;
    staffType: string | null;
  } | null;
}
