import {
  getNamedType,
  isEnumType,
  isInputObjectType,
  isListType,
  isNonNullType,
  isObjectType,
  isScalarType,
  Kind,
  typeFromAST,
  type FieldNode,
  type FragmentDefinitionNode,
  type GraphQLInputType,
  type GraphQLNamedType,
  type GraphQLObjectType,
  type GraphQLOutputType,
  type GraphQLSchema,
  type OperationDefinitionNode,
  type SelectionSetNode,
} from 'graphql';
import * as prettier from 'prettier';
import type { PageDocument } from './pageDocuments';

// The TypeScript types of the page's answers, written from the schema the server publishes and
// the documents the page sends: for each operation its answer (`LoginAnswer`) and its variables
// (`LoginVariables`), and each input type once. The file is made by `npm run answer-types`
// (web/package.json) and checked to be current by src/sync/answerTypes.test.ts.

const SCALARS: Readonly<Record<string, string>> = {
  ID: 'string',
  String: 'string',
  DateTime: 'string',
  Int: 'number',
  Float: 'number',
  Boolean: 'boolean',
  PageSize: 'number | string',
  JSON: 'unknown',
};

const HEADER = `// Made by \`npm run answer-types\` from the server's schema and the page's documents: do not edit.
`;

const pascal = (name: string) =>
  name
    .split(/[^A-Za-z0-9]+/)
    .filter(Boolean)
    .map((w) => (/^[A-Z0-9]+$/.test(w) ? w.charAt(0) + w.slice(1).toLowerCase() : w))
    .map((w) => w.charAt(0).toUpperCase() + w.slice(1))
    .join('');

const scalarOf = (type: GraphQLNamedType) =>
  isEnumType(type)
    ? type
        .getValues()
        .map((v) => `'${v.value}'`)
        .join(' | ')
    : (SCALARS[type.name] ?? 'string');

class Writer {
  private readonly inputs = new Map<string, string>();
  private readonly names = new Map<string, string>();
  private readonly blocks: string[] = [];
  /** The name each document's operation is written under, by the document's source. */
  readonly named = new Map<string, string>();

  constructor(private readonly schema: GraphQLSchema) {}

  /** The answer and variables types of every operation of the documents. */
  write(documents: readonly PageDocument[]): string {
    for (const { source, document } of documents) {
      const fragments: Record<string, FragmentDefinitionNode> = {};
      for (const d of document.definitions)
        if (d.kind === Kind.FRAGMENT_DEFINITION) fragments[d.name.value] = d;
      for (const d of document.definitions)
        if (d.kind === Kind.OPERATION_DEFINITION) this.operation(d, fragments, source);
    }
    // In the order of their names, so that a document moving to another file changes nothing.
    const sorted = (blocks: string[]) => [...blocks].sort((a, b) => (a < b ? -1 : 1));
    const inputs = sorted([...this.inputs.values()]);
    return `${HEADER}\n${[...sorted(this.blocks), ...inputs].join('\n\n')}\n`;
  }

  private operation(
    operation: OperationDefinitionNode,
    fragments: Record<string, FragmentDefinitionNode>,
    source: string,
  ) {
    const root = this.schema.getRootType(operation.operation)!;
    const answer = this.selection(operation.selectionSet, root, fragments, '');
    const variables = this.variables(operation);
    const { name, fresh } = this.nameFor(operation, source, `${answer}\n${variables}`);
    this.named.set(source, name);
    if (!fresh) return;
    this.blocks.push(
      `export type ${name}Answer = ${answer};\nexport type ${name}Variables = ${variables};`,
    );
  }

  /** The operation's own name, else the export's, else numbered; not fresh when written already. */
  private nameFor(operation: OperationDefinitionNode, source: string, shape: string) {
    const candidates = [operation.name?.value ?? '', source.split(/[:.]/).pop() ?? ''].map(pascal);
    for (const candidate of candidates.filter(Boolean)) {
      const taken = this.names.get(candidate);
      if (taken === shape) return { name: candidate, fresh: false };
      if (taken === undefined) {
        this.names.set(candidate, shape);
        return { name: candidate, fresh: true };
      }
    }
    let n = 2;
    while (this.names.has(`${candidates[0]}${n}`)) n += 1;
    this.names.set(`${candidates[0]}${n}`, shape);
    return { name: `${candidates[0]}${n}`, fresh: true };
  }

  private selection(
    set: SelectionSetNode,
    type: GraphQLObjectType,
    fragments: Record<string, FragmentDefinitionNode>,
    indent: string,
  ): string {
    const byKey = new Map<string, FieldNode[]>();
    const collect = (s: SelectionSetNode) => {
      for (const sel of s.selections) {
        if (sel.kind === Kind.FIELD) {
          const key = sel.alias?.value ?? sel.name.value;
          byKey.set(key, [...(byKey.get(key) ?? []), sel]);
        } else if (sel.kind === Kind.INLINE_FRAGMENT) collect(sel.selectionSet);
        else if (fragments[sel.name.value]) collect(fragments[sel.name.value].selectionSet);
      }
    };
    collect(set);
    const inner = `${indent}  `;
    const lines = [...byKey].map(([key, fields]) => {
      const name = fields[0].name.value;
      if (name === '__typename') return `${inner}${key}: '${type.name}';`;
      const field = type.getFields()[name];
      const sets = fields.flatMap((f) => (f.selectionSet ? [f.selectionSet] : []));
      const merged: SelectionSetNode | undefined = sets.length
        ? { kind: Kind.SELECTION_SET, selections: sets.flatMap((s) => s.selections) }
        : undefined;
      return `${inner}${key}: ${this.output(field.type, merged, fragments, inner)};`;
    });
    const oneLine = `{ ${lines.map((l) => l.trim()).join(' ')} }`;
    return oneLine.length + indent.length <= 100 && !oneLine.includes('\n')
      ? oneLine
      : `{\n${lines.join('\n')}\n${indent}}`;
  }

  private output(
    type: GraphQLOutputType,
    set: SelectionSetNode | undefined,
    fragments: Record<string, FragmentDefinitionNode>,
    indent: string,
  ): string {
    if (isNonNullType(type)) return this.required(type.ofType, set, fragments, indent);
    const required = this.required(type, set, fragments, indent);
    return required === 'unknown' ? required : `${required} | null`;
  }

  private required(
    type: GraphQLOutputType,
    set: SelectionSetNode | undefined,
    fragments: Record<string, FragmentDefinitionNode>,
    indent: string,
  ): string {
    if (isListType(type)) return `Array<${this.output(type.ofType, set, fragments, indent)}>`;
    if (isObjectType(type) && set) return this.selection(set, type, fragments, indent);
    return scalarOf(getNamedType(type));
  }

  private variables(operation: OperationDefinitionNode): string {
    const lines = (operation.variableDefinitions ?? []).map((definition) => {
      const type = typeFromAST(this.schema, definition.type as never) as GraphQLInputType;
      const optional = !isNonNullType(type) || definition.defaultValue !== undefined;
      return `  ${definition.variable.name.value}${optional ? '?' : ''}: ${this.input(type)};`;
    });
    return lines.length ? `{\n${lines.join('\n')}\n}` : 'Record<string, never>';
  }

  private input(type: GraphQLInputType): string {
    if (isNonNullType(type)) return this.inputRequired(type.ofType);
    const required = this.inputRequired(type);
    return required === 'unknown' ? required : `${required} | null`;
  }

  private inputRequired(type: GraphQLInputType): string {
    if (isListType(type)) return `Array<${this.input(type.ofType)}>`;
    const named = getNamedType(type);
    if (isInputObjectType(named)) {
      if (!this.inputs.has(named.name)) {
        this.inputs.set(named.name, '');
        const fields = Object.values(named.getFields()).map(
          (f) => `  ${f.name}?: ${this.input(f.type)};`,
        );
        this.inputs.set(named.name, `export interface ${named.name} {\n${fields.join('\n')}\n}`);
      }
      return named.name;
    }
    return isScalarType(named) || isEnumType(named) ? scalarOf(named) : 'unknown';
  }
}

/** The module of answer types for the documents, against the schema, formatted as the repository's. */
export async function answerTypes(
  schema: GraphQLSchema,
  documents: readonly PageDocument[],
  file: string,
): Promise<string> {
  const options = await prettier.resolveConfig(file);
  return prettier.format(new Writer(schema).write(documents), { ...options, filepath: file });
}

/** The name each document's answer type is written under, by the document's source. */
export function answerTypeNames(
  schema: GraphQLSchema,
  documents: readonly PageDocument[],
): ReadonlyMap<string, string> {
  const writer = new Writer(schema);
  writer.write(documents);
  return writer.named;
}
