// What the local rows of the asset stores say about themselves.

/** A row whose change has not reached the server yet. */
export const isPending = (row: { isDirty?: unknown }) => row.isDirty === true || row.isDirty === 1;
