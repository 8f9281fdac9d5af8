// SQL conditions the sections and the home panel share, so "present", "current student" or
// "approved staff" mean the same figure everywhere. They take the alias of the row they test and
// contain no values: they are built from fixed column names only.

const col = (alias: string, column: string) => (alias ? `${alias}.${column}` : column);
const upperOf = (alias: string, column: string) => `UPPER(COALESCE(${col(alias, column)}, ''))`;

/** The row is not soft-deleted. */
export function notDeleted(alias = ''): string {
  return `COALESCE(${col(alias, '_deleted')}, 0) = 0`;
}

/**
 * Joins the class section (cs) and its class (c). The reference may hold a class-section id or,
 * on older records, a bare class id.
 */
export function sectionJoin(reference: string): string {
  return ` LEFT JOIN class_sections cs ON cs.id = ${reference}
    LEFT JOIN classes c ON c.id = COALESCE(cs.class_id, ${reference})`;
}

/** What `sectionLabel` reads, from the tables `sectionJoin` adds. */
export const sectionColumns =
  'cs.id AS sectionId, c.class_num AS classNum, c.name AS className, cs.section AS section';

/** A register entry that carries a mark. */
export function attendanceMarked(alias = ''): string {
  return `${upperOf(alias, 'status')} NOT IN ('', 'NOT_MARKED')`;
}

/** A late arrival is present too. */
export function attendancePresent(alias = ''): string {
  return `${upperOf(alias, 'status')} IN ('PRESENT', 'LATE')`;
}

export function attendanceLate(alias = ''): string {
  return `(${upperOf(alias, 'status')} = 'LATE' OR ${col(alias, 'late')} = 1)`;
}

export function nonExternalStudent(alias = ''): string {
  return `(${notDeleted(alias)} AND COALESCE(${col(alias, 'is_external_candidate')}, 0) = 0)`;
}

const notGraduated = (alias: string) =>
  `COALESCE(${col(alias, 'graduated_at')}, '') = '' AND ${upperOf(alias, 'status')} <> 'GRADUATED'`;

/** Enrolled now. A withdrawn student still flagged active counts here (not on the roll). */
export function currentStudent(alias = ''): string {
  return `(${nonExternalStudent(alias)} AND COALESCE(${col(alias, 'is_active')}, 1) = 1
    AND ${notGraduated(alias)})`;
}

/** Enrolled and not withdrawn: the home panel's count of the roll. */
export function onRollStudent(alias = ''): string {
  return `(${currentStudent(alias)} AND ${upperOf(alias, 'status')} <> 'WITHDRAWN')`;
}

/** Active and approved; a staff record without a status predates approval and counts. */
export function approvedStaff(alias = ''): string {
  return `(${notDeleted(alias)} AND COALESCE(${col(alias, 'is_active')}, 1) = 1
    AND UPPER(COALESCE(${col(alias, 'status')}, 'APPROVED')) = 'APPROVED')`;
}

export function pendingStaff(alias = ''): string {
  return `(${notDeleted(alias)} AND ${upperOf(alias, 'status')} = 'PENDING')`;
}

// JSON columns read by SQL: text that is not valid JSON is never handed to the JSON functions
// (which would fail the whole query) and reads as nothing.
const validJson = (column: string) => `iif(json_valid(${column}), ${column}, NULL)`;

/** Number of elements of a JSON list column; 0 for NULL, damaged text or another shape. */
export function jsonListLength(column: string): string {
  return `COALESCE(json_array_length(${validJson(column)}), 0)`;
}

/**
 * The person id of an {id, model} reference. A reference the server sent may carry the whole
 * person in `id`; its own id is taken then.
 */
export function personRefId(column: string): string {
  const ref = validJson(column);
  return `(CASE json_type(${ref}, '$.id')
    WHEN 'text' THEN json_extract(${ref}, '$.id')
    WHEN 'object' THEN COALESCE(json_extract(${ref}, '$.id.id'), json_extract(${ref}, '$.id._id'))
    END)`;
}

/** The upper-cased model of an {id, model} reference, empty when there is none. */
export function personRefModel(column: string): string {
  return `UPPER(COALESCE(json_extract(${validJson(column)}, '$.model'), ''))`;
}

/**
 * People named by a JSON person reference, counted: `fromWhere` is the rows' FROM … WHERE text,
 * `ref` the reference column. The id is a student's when a student has it, else whoever on the
 * staff has it; `found` is 0 for an id that is neither. Columns: personId, model, firstName,
 * lastName, found, and the count under `countAs`.
 */
export function countedPeopleByRef(ref: string, fromWhere: string, countAs: string): string {
  return `SELECT x.personId AS personId, x.model AS model,
         CASE WHEN s.id IS NOT NULL THEN s.first_name ELSE st.first_name END AS firstName,
         CASE WHEN s.id IS NOT NULL THEN s.last_name ELSE st.last_name END AS lastName,
         CASE WHEN s.id IS NOT NULL OR st.id IS NOT NULL THEN 1 ELSE 0 END AS found,
         x.${countAs} AS ${countAs}
       FROM (SELECT ${personRefId(ref)} AS personId,
           MAX(${personRefModel(ref)}) AS model, COUNT(*) AS ${countAs}
         ${fromWhere} AND ${personRefId(ref)} IS NOT NULL
         GROUP BY personId) x
       LEFT JOIN students s ON s.id = x.personId AND ${notDeleted('s')}
       LEFT JOIN staff st ON st.id = x.personId AND ${notDeleted('st')} AND s.id IS NULL
       ORDER BY x.${countAs} DESC, lastName, firstName`;
}
